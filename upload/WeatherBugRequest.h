#pragma once

#include <QUrl>

struct UploadAccount;
struct UploadObservation;

// WeatherBug's backyard-station publishing: a GET of the account's endpoint
// with action=live, ID (the publisher ID), Key (the password), num (the
// station number), dateutc and the readings in US units. Field table and
// what we assume where the public material is thin: docs/uploads.md.
QUrl WeatherBugUrl(const UploadAccount& account, const UploadObservation& observation);
