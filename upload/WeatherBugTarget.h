#pragma once

#include "upload/ReplyVerdict.h"
#include "upload/UploadAccountsReader.h"
#include "upload/UploadRequest.h"

struct UploadAccount;
struct UploadObservation;
struct UploadTargetDescription;

// WeatherBug's backyard-station publishing: a GET of the account's endpoint
// with action=live, ID (the publisher ID), Key (the password), num (the
// station number), dateutc and the readings in US units. Field table and
// what we assume where the public material is thin: docs/uploads.md.
UploadRequest EncodeWeatherBug(const UploadAccount& account, const UploadObservation& observation);

// Taken when the reply says "Successfully Received"; refused in words or as 401/403.
UploadVerdict JudgeWeatherBug(const UploadReply& reply);

// No TLS address is documented: plain HTTP to ServerPort (80 when empty).
UploadAccount ReadWeatherBugAccount(const UploadTargetDescription& self, const QString& mainIniPath,
                                    const RevealPassword& reveal);
