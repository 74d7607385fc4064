#include "upload/CustomServerTarget.h"

#include "settings/MainIni.h"
#include "settings/PrivateProfile.h"
#include "upload/AccountSection.h"
#include "upload/UploadTargets.h"
#include "upload/WuProtocolSections.h"

#include <utility>

namespace {

QString ScriptExtension(const QString& serverType)
{
    if (serverType == QLatin1String("0"))
        return QStringLiteral("asp");
    if (serverType == QLatin1String("1"))
        return QStringLiteral("jsp");
    return QStringLiteral("php"); // "2" and anything else, as the dialog reads it
}

} // namespace

UploadAccount ReadCustomServerAccount(const UploadTargetDescription& self, const QString& mainIniPath,
                                      const RevealPassword& reveal)
{
    const AccountSection section(mainIniPath, self);
    UploadAccount account = section.Account(reveal);
    QString host = section.Read(MainIni::kServerKey);
    QLatin1StringView scheme("http");
    if (host.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        scheme = QLatin1StringView("https");
        host = host.mid(8);
    } else if (host.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) {
        host = host.mid(7);
    }
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    account.endpoint = AccountSection::Endpoint(scheme, host,
                                                QStringLiteral("/weatherstation/updateweatherstation.")
                                                    + ScriptExtension(section.Read(MainIni::kServerTypeKey)));
    section.ApplyPort(account);
    return account;
}

bool WriteCustomServerSection(const QString& mainIniPath)
{
    const int account
        = WuProtocolSections::CustomServerAccount(mainIniPath).value_or(WuProtocolSections::NextAccount(mainIniPath));
    const QString section = WuProtocolSections::SectionOf(account);
    const auto old
        = [&](QLatin1StringView key) { return PrivateProfile::ReadString(mainIniPath, MainIni::kCustomSection, key); };
    // Only the address is taken from the reader: the password is copied as stored.
    const UploadAccount oldForm = ReadCustomServerAccount(DescriptionOf(UploadTarget::CustomServer), mainIniPath,
                                                          [](const QString&) { return QString(); });
    const std::pair<QLatin1StringView, QString> values[] = {
        {MainIni::kNameKey, old(MainIni::kWebKey)},
        {MainIni::kUrlKey, oldForm.endpoint.isValid() ? oldForm.endpoint.toString() : QString()},
        {MainIni::kStationIdKey, old(MainIni::kStationIdKey)},
        {MainIni::kPasswordKey, old(MainIni::kPasswordKey)},
        {MainIni::kAutosendKey, old(MainIni::kAutosendKey)},
        {MainIni::kMaxBacklogKey, old(MainIni::kMaxBacklogKey)},
    };
    bool written = true;
    for (const auto& [key, value] : values)
        written = PrivateProfile::WriteString(mainIniPath, section, key, value) && written;
    WuProtocolSections::NoteGiven(mainIniPath, account);
    return PrivateProfile::WriteString(mainIniPath, MainIni::kCustomSection, MainIni::kCustomSectionKey, section)
        && written;
}

UploadAccount ReadWuProtocolAccount(const UploadTargetDescription& self, const QString& mainIniPath,
                                    const RevealPassword& reveal)
{
    const AccountSection section(mainIniPath, self);
    UploadAccount account = section.Account(reveal);
    account.endpoint = section.UrlOr(QUrl());
    if (account.endpoint.isValid() && (account.endpoint.path().isEmpty() || account.endpoint.path() == u'/'))
        account.endpoint.setPath(QStringLiteral("/weatherstation/updateweatherstation.php"));
    return account;
}
