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
    // Autosend and the values the description's fields fill (ID, password,
    // station number); the endpoint is left to the caller.
    UploadAccount Account(const RevealPassword& reveal) const;
    // The section's URL (scheme, host, port and path), which lets a mirror or
    // a test server stand in; the public endpoint when none is written, an
    // invalid URL when what is written is no http(s) address.
    QUrl UrlOr(const QUrl& publicEndpoint) const;

    // Whether Main.ini holds this account at all: Autosend or its ID written.
    static bool Written(const UploadTargetDescription& self, const QString& mainIniPath);

    // scheme://host/path; an unusable host leaves the URL without one.
    static QUrl Endpoint(QLatin1StringView scheme, const QString& host, const QString& path);
    // Sets the account's port from the section's ServerPort; empty keeps the scheme's own port.
    void ApplyPort(UploadAccount& account) const;

private:
    void RevealInto(UploadAccount& account, QLatin1StringView key, const RevealPassword& reveal) const;

    QString m_path;
    const UploadTargetDescription& m_description;
};

// The account reader of services whose section names its address as URL:
// the fields the description lists, the endpoint from URL or else the
// description's public one.
UploadAccount ReadUrlAccount(const UploadTargetDescription& self, const QString& mainIniPath,
                             const RevealPassword& reveal);
