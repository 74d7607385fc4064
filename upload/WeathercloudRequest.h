#pragma once

#include <QUrl>

struct UploadAccount;
struct UploadObservation;

// Weathercloud's device upload: a GET of the account's endpoint with wid (the
// station ID), key, the UTC date and time, and the readings as whole numbers
// in tenths of the metric unit (humidity and direction whole). Field table:
// docs/uploads.md.
QUrl WeathercloudUrl(const UploadAccount& account, const UploadObservation& observation);
