#pragma once

#include "upload/ReplyVerdict.h"
#include "upload/UploadAccountsReader.h"
#include "upload/UploadRequest.h"

class QueryText;
struct UploadAccount;
struct UploadObservation;
struct UploadTargetDescription;

// The Weather Underground upload protocol, which the custom server speaks
// too: a GET of the account's endpoint with action=updateraw, ID, PASSWORD,
// dateutc (UTC, "YYYY-MM-DD HH:MM:SS") and the readings in US units. Field
// table and rounding: docs/uploads.md.
UploadRequest EncodeWunderground(const UploadAccount& account, const UploadObservation& observation);
// The protocol's time and outdoor readings (dateutc, tempf, ..., UV), which
// the services speaking a kin of it send under the same names.
void AddWundergroundReadings(QueryText& query, const UploadObservation& observation);

// The protocol answers "success"; a wrong ID or password is said in words
// ("INVALIDPASSWORDID", "password is incorrect") or as 401/403.
UploadVerdict JudgeWunderground(const UploadReply& reply);

// Weather Underground itself is sent over TLS to port 443 (the stored port
// "80" is that of the plain protocol). With RapidFire "1" each live reading
// goes to the real-time host with realtime=1&rtfreq=<live spacing in
// seconds>, the newest only.
UploadAccount ReadWundergroundAccount(const UploadTargetDescription& self, const QString& mainIniPath,
                                      const RevealPassword& reveal);
