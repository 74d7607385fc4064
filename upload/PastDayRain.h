#pragma once

#include "store/UploadStore.h"

#include <QtGlobal>

#include <optional>
#include <span>

inline constexpr qint64 kPastDaySeconds = 24 * 3600;

// The rain of the 24 hours up to nowUtc (mm) from the stored records of the
// history and the console's running total read live: the rain of each record
// stamped after the day's start (UTC, so the repeated hour counts once) plus
// the total's rise since the newest record. Each record's rain is the
// counter's rise since the record before, so the records stand for the day
// only when they reach back to its start without a gap: a missing stretch
// (the console's memory ran over while nothing was downloaded) holds rain
// that is either unknown or counted in the first record after it, which may
// lie before the day. Not known then, nor before the first records of a new
// file reach a day back, nor when the live total is below the newest
// record's counter (the console's total was reset since: what fell before
// the reset is lost until a download stores a record after it).
// `records` oldest first, as UploadStore::RecordRainSince gives them.
std::optional<double> PastDayRain(std::span<const RecordRain> records, qint64 nowUtc, double liveRainTotal);
