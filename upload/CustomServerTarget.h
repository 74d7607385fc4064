#pragma once

#include "upload/UploadAccountsReader.h"

struct UploadAccount;
struct UploadTargetDescription;

// The user's own server speaking the Weather Underground protocol (its
// encoder and judge): plain HTTP to Server:ServerPort, or TLS when Server is
// written "https://host"; the script's extension follows ServerType.
UploadAccount ReadCustomServerAccount(const UploadTargetDescription& self, const QString& mainIniPath,
                                      const RevealPassword& reveal);

// A WU-protocol server of the list ([WUProtocol1], ...): its URL names scheme,
// host, port and path; a URL without a path gets the protocol's own,
// /weatherstation/updateweatherstation.php.
UploadAccount ReadWuProtocolAccount(const UploadTargetDescription& self, const QString& mainIniPath,
                                    const RevealPassword& reveal);
