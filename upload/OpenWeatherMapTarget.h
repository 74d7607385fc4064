#pragma once

#include "upload/UploadRequest.h"

struct UploadAccount;
struct UploadObservation;

// OpenWeatherMap's Weather Stations API 3.0: a POST of a JSON array with one
// measurement (station_id, dt in seconds since 1970 UTC, metric readings) to
// /data/3.0/measurements, the API key as appid. Its answers are read by HTTP
// status alone (ReplyVerdict::ByHttpStatus; 204 is taken). Field table:
// docs/uploads.md.
UploadRequest EncodeOpenWeatherMap(const UploadAccount& account, const UploadObservation& observation);
