#pragma once

#include "station/WeatherRecord.h"

#include <cstdint>
#include <optional>
#include <span>

struct SyncReport;

// What the console's record times tell of its clock, against the PC's.
namespace RecordTimeChecks {

// A clock this far from the PC's is worth telling.
inline constexpr int kToleratedMinutes = 2;

// The console wrote its newest record at most one interval before its own
// now: its clock lies between that record's time and an interval later.
// The minutes by which it is surely ahead (positive) or behind (negative)
// the PC's clock, when more than kToleratedMinutes and less than a day;
// nothing otherwise.
std::optional<int> ConsoleClockMinutes(double newestRecord, std::int32_t intervalSeconds, double pcNow);

// Counts into the report the records dated more than their interval ahead
// of the PC's clock, and those dated before the newest stored record by
// more than the console's whole ring at their interval. They are stored all
// the same: the count only tells.
void CountOddTimes(std::span<const WeatherRecord> records, double pcNow, std::optional<double> newestStored,
                   SyncReport& report);

} // namespace RecordTimeChecks
