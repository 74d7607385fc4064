#include "upload/UploadAccountsReader.h"

#include "settings/MainIni.h"
#include "settings/PrivateProfile.h"

namespace {

const QLatin1StringView kHttps{"https"};
const QLatin1StringView kHttp{"http"};

class SectionReader {
public:
    SectionReader(const QString& path, QLatin1StringView section) : m_path(path), m_section(section) { }

    QString Read(QLatin1StringView key) const { return PrivateProfile::ReadString(m_path, m_section, key).trimmed(); }

    // The fields every service has; the endpoint is left to the caller.
    UploadAccount Account(UploadTarget target, const RevealPassword& reveal) const
    {
        UploadAccount account;
        account.target = target;
        account.autosend = Read(MainIni::kAutosendKey) == QLatin1String("1");
        account.stationId = Read(MainIni::kStationIdKey);
        // Passwords are taken as typed: spaces may belong to them.
        const QString stored = PrivateProfile::ReadString(m_path, m_section, MainIni::kPasswordKey);
        if (!stored.isEmpty()) {
            const std::optional<QString> password = reveal(stored);
            account.password = password.value_or(QString());
            account.passwordUnreadable = !password;
        }
        return account;
    }

private:
    QString m_path;
    QString m_section;
};

QUrl Endpoint(QLatin1StringView scheme, const QString& host, const QString& path)
{
    QUrl url;
    url.setScheme(scheme);
    url.setHost(host, QUrl::StrictMode);
    url.setPath(path);
    return url;
}

// Sets the port from ServerPort text; empty keeps the scheme's own port.
void ApplyPort(UploadAccount& account, const QString& portText)
{
    if (portText.isEmpty())
        return;
    bool ok = false;
    const int port = portText.toInt(&ok);
    if (!ok || port < 1 || port > 65535) {
        account.portInvalid = true;
        return;
    }
    account.endpoint.setPort(port);
}

QString ScriptExtension(const QString& serverType)
{
    if (serverType == QLatin1String("0"))
        return QStringLiteral("asp");
    if (serverType == QLatin1String("1"))
        return QStringLiteral("jsp");
    return QStringLiteral("php"); // "2" and anything else, as the dialog reads it
}

UploadAccount WeatherUnderground(const QString& path, const RevealPassword& reveal)
{
    const SectionReader section(path, MainIni::kUploadSection);
    UploadAccount account = section.Account(UploadTarget::WeatherUnderground, reveal);
    account.endpoint = Endpoint(kHttps, section.Read(MainIni::kServerKey),
                                QStringLiteral("/weatherstation/updateweatherstation.php"));
    return account;
}

UploadAccount CustomServer(const QString& path, const RevealPassword& reveal)
{
    const SectionReader section(path, MainIni::kCustomSection);
    UploadAccount account = section.Account(UploadTarget::CustomServer, reveal);
    QString host = section.Read(MainIni::kServerKey);
    QLatin1StringView scheme = kHttp;
    if (host.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        scheme = kHttps;
        host = host.mid(8);
    } else if (host.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) {
        host = host.mid(7);
    }
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    account.endpoint = Endpoint(scheme, host,
                                QStringLiteral("/weatherstation/updateweatherstation.")
                                    + ScriptExtension(section.Read(MainIni::kServerTypeKey)));
    ApplyPort(account, section.Read(MainIni::kServerPortKey));
    return account;
}

UploadAccount Weathercloud(const QString& path, const RevealPassword& reveal)
{
    const SectionReader section(path, MainIni::kWeathercloudSection);
    UploadAccount account = section.Account(UploadTarget::Weathercloud, reveal);
    account.endpoint = Endpoint(kHttp, section.Read(MainIni::kServerKey), QStringLiteral("/v01/set"));
    ApplyPort(account, section.Read(MainIni::kServerPortKey));
    return account;
}

UploadAccount WeatherBug(const QString& path, const RevealPassword& reveal)
{
    const SectionReader section(path, MainIni::kWeatherBugSection);
    UploadAccount account = section.Account(UploadTarget::WeatherBug, reveal);
    account.stationNumber = section.Read(MainIni::kNumKey);
    account.endpoint = Endpoint(kHttp, section.Read(MainIni::kServerKey), QStringLiteral("/data/livedata.aspx"));
    ApplyPort(account, section.Read(MainIni::kServerPortKey));
    return account;
}

} // namespace

std::vector<UploadAccount> ReadUploadAccounts(const QString& mainIniPath, const RevealPassword& reveal)
{
    const bool weatherUnderground
        = PrivateProfile::ReadString(mainIniPath, MainIni::kUpSection, MainIni::kTypeKey) == QLatin1String("1");
    return {weatherUnderground ? WeatherUnderground(mainIniPath, reveal) : CustomServer(mainIniPath, reveal),
            Weathercloud(mainIniPath, reveal), WeatherBug(mainIniPath, reveal)};
}
