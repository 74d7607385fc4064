#pragma once

#include "upload/UploadAccountsReader.h"

struct UploadAccount;
struct UploadTargetDescription;

// The user's own server speaking the Weather Underground protocol (its
// encoder and judge): plain HTTP to Server:ServerPort, or TLS when Server is
// written "https://host"; the script's extension follows ServerType.
UploadAccount ReadCustomServerAccount(const UploadTargetDescription& self, const QString& mainIniPath,
                                      const RevealPassword& reveal);

// Writes the custom server of [Custom] in its WU-protocol form beside the old
// keys, which stay for an earlier program: the section [Custom] Section names
// (a new server's number the first time, then named there) gets Name (from
// Web), URL (scheme, host, port and path the old keys make), StationID,
// Password (as stored, protected), Autosend and MaxBacklog. From then on that
// section is the custom server's account, under the custom server's number,
// so it is sent to once. False when the file cannot be written.
bool WriteCustomServerSection(const QString& mainIniPath);

// A WU-protocol server of the list ([WUProtocol1], ...): its URL names scheme,
// host, port and path; a URL without a path gets the protocol's own,
// /weatherstation/updateweatherstation.php.
UploadAccount ReadWuProtocolAccount(const UploadTargetDescription& self, const QString& mainIniPath,
                                    const RevealPassword& reveal);
