#pragma once

#include "reports/ClimateArchive.h"
#include "station/WeatherRecord.h"

#include "StoreTestSupport.h" // At

#include <QString>

#include <ostream>
#include <vector>

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Records for the report tests: every reading set, none missing.
WeatherRecord Reading(double time, float temperature, int intervalSeconds = 3600);

// Records every `stepMinutes` from `from` (excluded) to `to` (included), all at one temperature.
std::vector<WeatherRecord> Readings(double from, double to, int stepMinutes, float temperature);

// Options for °C, mm, m/s and hPa with the default bases and coverage.
ReportOptions MetricOptions();
// The same with °F and inches.
ReportOptions ImperialOptions();

ClimateArchive ArchiveOf(const std::vector<WeatherRecord>& records, const ReportOptions& options);
