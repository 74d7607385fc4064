#pragma once

#include "upload/ReplyVerdict.h"
#include "upload/UploadAccountsReader.h"
#include "upload/UploadRequest.h"

struct UploadAccount;
struct UploadObservation;
struct UploadTargetDescription;

// Weathercloud's device upload: a GET of the account's endpoint with wid (the
// station ID), key, the UTC date and time, and the readings as whole numbers
// in tenths of the metric unit (humidity and direction whole). Field table:
// docs/uploads.md.
UploadRequest EncodeWeathercloud(const UploadAccount& account, const UploadObservation& observation);

// The body is a status code of its own: 200 taken, 401 wrong ID or key, 429 too often.
UploadVerdict JudgeWeathercloud(const UploadReply& reply);

// No TLS address is documented: plain HTTP to ServerPort (80 when empty).
UploadAccount ReadWeathercloudAccount(const UploadTargetDescription& self, const QString& mainIniPath,
                                      const RevealPassword& reveal);
