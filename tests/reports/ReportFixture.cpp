#include "ReportFixture.h"

#include "station/OleDate.h"
#include "station/Units.h"
#include "store/DailySummaryBuilder.h"

WeatherRecord Reading(double time, float temperature, int intervalSeconds)
{
    WeatherRecord record;
    record.Time = time;
    record.Interval = intervalSeconds;
    record.OutTemp = temperature;
    record.OutHumi = 60;
    record.RelPressure = 1013.0F;
    record.Wind = 2.0F;
    record.Gust = 4.0F;
    record.WindDirection = 270;
    record.Rain = 0.0F;
    return record;
}

std::vector<WeatherRecord> Readings(double from, double to, int stepMinutes, float temperature)
{
    std::vector<WeatherRecord> records;
    for (int step = 1;; ++step) {
        const double time = OleDate::AddSeconds(from, step * stepMinutes * 60.0);
        if (time > to + OleDate::kOneSecond / 2)
            break;
        records.push_back(Reading(time, temperature, stepMinutes * 60));
    }
    return records;
}

ReportOptions MetricOptions()
{
    return LoadReportOptions({}, UnitCode::Celsius, UnitCode::Millimetre, UnitCode::MetresPerSecond,
                             UnitCode::Hectopascal);
}

ReportOptions ImperialOptions()
{
    return LoadReportOptions({}, UnitCode::Fahrenheit, UnitCode::Inch, UnitCode::MilesPerHour, UnitCode::InchOfMercury);
}

ClimateArchive ArchiveOf(const std::vector<WeatherRecord>& records, const ReportOptions& options)
{
    return ClimateArchive(SummariseDays(records), options);
}
