#pragma once

#include "upload/UploadAccount.h"
#include "upload/UploadAccountsReader.h"

#include <QLatin1StringView>
#include <QString>

struct UploadTargetDescription;

// One service's section of Main.ini, read the way every service's account
// reader needs it: text values trimmed, the password as typed and revealed.
class AccountSection {
public:
    AccountSection(const QString& mainIniPath, const UploadTargetDescription& description);

    QString Read(QLatin1StringView key) const;
    // The fields every service has (target, Autosend, StationID, Password);
    // the endpoint is left to the caller.
    UploadAccount Account(const RevealPassword& reveal) const;

    // scheme://host/path; an unusable host leaves the URL without one.
    static QUrl Endpoint(QLatin1StringView scheme, const QString& host, const QString& path);
    // Sets the account's port from the section's ServerPort; empty keeps the scheme's own port.
    void ApplyPort(UploadAccount& account) const;

private:
    QString m_path;
    const UploadTargetDescription& m_description;
};
