#pragma once

#include <QUrl>

struct UploadAccount;
struct UploadObservation;

// The Weather Underground upload protocol, which the custom server speaks
// too: a GET of the account's endpoint with action=updateraw, ID, PASSWORD,
// dateutc (UTC, "YYYY-MM-DD HH:MM:SS") and the readings in US units. Field
// table and rounding: docs/uploads.md.
QUrl WundergroundUrl(const UploadAccount& account, const UploadObservation& observation);
