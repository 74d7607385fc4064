#pragma once

#include "reports/ClimateArchive.h"

#include <array>
#include <map>
#include <optional>

// A run of consecutive days, first and last included (rain days, see RainDayOf).
struct Spell {
    int days = 0;
    long long firstDay = 0;
    long long lastDay = 0;
};

// The extremes of a set of days, each with its record time (a day's or a
// month's at its first local noon for the sums). Daily means count only from
// complete days: the mean of a part of a day is not the day's.
struct RecordSet {
    std::optional<TimedValue> highestTemperature;
    std::optional<TimedValue> lowestTemperature;
    std::optional<TimedValue> highestDailyMean;
    std::optional<TimedValue> lowestDailyMean;
    std::optional<TimedValue> highestHumidity;
    std::optional<TimedValue> lowestPressure;
    std::optional<TimedValue> highestPressure;
    std::optional<TimedValue> strongestGust;
    std::optional<TimedValue> highestRainRate;
    std::optional<TimedValue> wettestDay;
    std::optional<TimedValue> wettestMonth;
    std::optional<Spell> longestDrySpell;   // days with rain below the lightest rain-day threshold
    std::optional<Spell> longestFrostSpell; // days with min <= 32 °F / 0 °C
};

struct RecordsReport {
    RecordSet allTime;
    std::map<int, RecordSet> years;
    std::array<RecordSet, 12> calendarMonths; // January first, over every year
};

RecordsReport FindRecords(const ClimateArchive& archive);
