#pragma once

#include "store/UploadObservation.h"

#include <QDateTime>

#include <optional>

struct WeatherRecord;

// The live readings of a successful live cycle, taken at `utc`. rainHour is
// the rain of the past hour when it is known (see HourRainTracker).
UploadObservation LiveObservation(const WeatherRecord& current, const QDateTime& utc, std::optional<double> rainHour);

// A history record as stored (its Time in local wall-clock time with its
// UtcOffset, its rain sums filled), with the rain of the records of the hour up to it. Nothing
// for a record whose time has no calendar form.
std::optional<UploadObservation> HistoryObservation(const WeatherRecord& record, std::optional<double> rainHour);
