#pragma once

#include "reports/ClimateDay.h"

#include <optional>
#include <span>

// What the days of a month or a year add up to, in the report's units. Days
// without records are simply not among the days; incomplete days count in
// full (their extremes were measured) and are counted.
struct PeriodFigures {
    int daysWithRecords = 0;
    int incompleteDays = 0;
    std::optional<double> mean;     // of the daily means
    std::optional<double> meanHigh; // of the daily highs
    std::optional<double> meanLow;
    std::optional<TimedValue> high;
    std::optional<TimedValue> low;
    double heatingDegrees = 0.0;
    double coolingDegrees = 0.0;
    // Days with max >= 90 °F / 32 °C, max <= 32 °F / 0 °C, min <= 32 °F / 0 °C, min <= 0 °F / -18 °C.
    int hotDays = 0;
    int icyDays = 0;
    int frostDays = 0;
    int severeFrostDays = 0;
    double rain = 0.0;
    std::optional<TimedValue> wettestDay; // its rain, at the day's local noon
    // Days with rain >= 0.01, 0.1, 1 in or 0.2, 2, 20 mm.
    int rainDaysLight = 0;
    int rainDaysModerate = 0;
    int rainDaysHeavy = 0;
    std::optional<double> averageWind; // time-weighted over the span
    std::optional<TimedValue> gust;
    std::optional<int> dominantDirection;
};

// The thresholds of the day counts in the report's units.
struct DayThresholds {
    double hot, icy, frost, severeFrost;
    double rainLight, rainModerate, rainHeavy;
};
DayThresholds ThresholdsFor(const ReportOptions& options);

// Comparisons with a threshold that a value shown as it counts: a converted 0 °C is 32 °F, not 31.99999.
bool AtLeast(double value, double threshold);
bool AtMost(double value, double threshold);

PeriodFigures SummarisePeriod(std::span<const ClimateDay> days, const ReportOptions& options);
