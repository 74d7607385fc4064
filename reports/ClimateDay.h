#pragma once

#include "reports/ReportOptions.h"
#include "store/DailySummary.h"

#include <QDate>

#include <optional>

// One day of the archive as the reports show it: its summary turned into
// the report's units, with the figures worked out from it. Values a day's
// records did not carry stay empty.
struct ClimateDay {
    QDate date;
    DailySummary summary;
    double coverage = 0.0; // covered share of the day's length
    bool incomplete = false;
    std::optional<double> mean;
    std::optional<TimedValue> high;
    std::optional<TimedValue> low;
    double heatingDegrees = 0.0; // only with a mean
    double coolingDegrees = 0.0;
    double rain = 0.0;
    std::optional<double> averageWind;
    std::optional<TimedValue> gust;
    std::optional<int> dominantDirection; // degrees, 0..359
    std::optional<TimedValue> humidityHigh;
    std::optional<TimedValue> pressureLow;
    std::optional<TimedValue> pressureHigh;
    std::optional<TimedValue> rainRate; // rain unit per hour
};

// The local date of a rain day, and the length of that local day in seconds
// (23 or 25 hours on the days the clock changes).
QDate DateOfDay(long long day);
long long DayOfDate(QDate date);
double LocalDayLengthSeconds(QDate date);

// Direction in degrees of the vector (east, north), 0..359; none for a zero vector.
std::optional<int> DirectionOf(double east, double north);

ClimateDay MakeClimateDay(const DailySummary& summary, const ReportOptions& options);
