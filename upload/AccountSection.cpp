#include "upload/AccountSection.h"

#include "settings/MainIni.h"
#include "settings/PrivateProfile.h"
#include "upload/UploadTargetDescription.h"

AccountSection::AccountSection(const QString& mainIniPath, const UploadTargetDescription& description)
    : m_path(mainIniPath)
    , m_description(description)
{
}

QString AccountSection::Read(QLatin1StringView key) const
{
    return PrivateProfile::ReadString(m_path, m_description.section, key).trimmed();
}

UploadAccount AccountSection::Account(const RevealPassword& reveal) const
{
    UploadAccount account;
    account.target = m_description.target;
    account.autosend = Read(MainIni::kAutosendKey) == QLatin1String("1");
    account.stationId = Read(MainIni::kStationIdKey);
    // Passwords are taken as typed: spaces may belong to them.
    const QString stored = PrivateProfile::ReadString(m_path, m_description.section, MainIni::kPasswordKey);
    if (!stored.isEmpty()) {
        const std::optional<QString> password = reveal(stored);
        account.password = password.value_or(QString());
        account.passwordUnreadable = !password;
    }
    return account;
}

QUrl AccountSection::Endpoint(QLatin1StringView scheme, const QString& host, const QString& path)
{
    QUrl url;
    url.setScheme(scheme);
    url.setHost(host, QUrl::StrictMode);
    url.setPath(path);
    return url;
}

void AccountSection::ApplyPort(UploadAccount& account) const
{
    const QString portText = Read(MainIni::kServerPortKey);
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
