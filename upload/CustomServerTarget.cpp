#include "upload/CustomServerTarget.h"

#include "settings/MainIni.h"
#include "upload/AccountSection.h"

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
