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
    account.maxBacklog = m_description.maxBacklog;
    bool hours = false;
    const int written = Read(MainIni::kMaxBacklogKey).toInt(&hours);
    if (hours && written >= 0)
        account.maxBacklog = std::chrono::hours(written);
    for (const UploadSettingsField& field : m_description.fields) {
        account.namesUrl = account.namesUrl || field.key == MainIni::kUrlKey;
        switch (field.value) {
        case AccountValue::StationId: account.stationId = Read(field.key); break;
        case AccountValue::StationNumber: account.stationNumber = Read(field.key); break;
        case AccountValue::Password: RevealInto(account, field.key, reveal); break;
        case AccountValue::None: break;
        }
    }
    return account;
}

void AccountSection::RevealInto(UploadAccount& account, QLatin1StringView key, const RevealPassword& reveal) const
{
    // Passwords are taken as typed: spaces may belong to them.
    const QString stored = PrivateProfile::ReadString(m_path, m_description.section, key);
    if (stored.isEmpty())
        return;
    const std::optional<QString> password = reveal(stored);
    account.password = password.value_or(QString());
    account.passwordUnreadable = !password;
}

QUrl AccountSection::UrlOr(const QUrl& publicEndpoint) const
{
    const QString written = Read(MainIni::kUrlKey);
    if (written.isEmpty())
        return publicEndpoint;
    const QUrl url(written, QUrl::StrictMode);
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    return web && !url.host().isEmpty() ? url : QUrl();
}

bool AccountSection::Written(const UploadTargetDescription& self, const QString& mainIniPath)
{
    const AccountSection section(mainIniPath, self);
    if (!section.Read(MainIni::kAutosendKey).isEmpty())
        return true;
    for (const UploadSettingsField& field : self.fields) {
        if (field.value == AccountValue::StationId && !section.Read(field.key).isEmpty())
            return true;
    }
    return false;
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

UploadAccount ReadUrlAccount(const UploadTargetDescription& self, const QString& mainIniPath,
                             const RevealPassword& reveal)
{
    const AccountSection section(mainIniPath, self);
    UploadAccount account = section.Account(reveal);
    account.endpoint = section.UrlOr(QUrl(self.publicUrl));
    return account;
}
