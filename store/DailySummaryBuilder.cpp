#include "store/DailySummaryBuilder.h"

#include "station/NoValue.h"
#include "station/WeatherRecord.h"
#include "store/RainDay.h"

#include <cmath>
#include <numbers>

namespace {

// A record without a usable interval counts as one minute, the console's shortest.
constexpr double kFallbackIntervalSeconds = 60.0;
constexpr double kSecondsPerHour = 3600.0;

double Weight(const WeatherRecord& record)
{
    return record.Interval > 0 && !IsNoValue(record.Interval) ? static_cast<double>(record.Interval)
                                                              : kFallbackIntervalSeconds;
}

// Keeps the first record time of the highest (or lowest) value.
void KeepExtreme(std::optional<TimedValue>& kept, double value, double time, bool highest)
{
    if (!kept || (highest ? value > kept->value : value < kept->value))
        kept = TimedValue{value, time};
}

} // namespace

DailySummaryBuilder::DailySummaryBuilder(long long day)
{
    m_summary.day = day;
}

void DailySummaryBuilder::Add(const WeatherRecord& record)
{
    DailySummary& day = m_summary;
    const double weight = Weight(record);
    ++day.records;
    day.coveredSeconds += weight;
    if (!IsNoValue(record.OutTemp)) {
        day.temperatureSum += static_cast<double>(record.OutTemp) * weight;
        day.temperatureSeconds += weight;
        KeepExtreme(day.high, record.OutTemp, record.Time, true);
        KeepExtreme(day.low, record.OutTemp, record.Time, false);
    }
    if (!IsNoValue(record.Rain)) {
        day.rain += record.Rain;
        KeepExtreme(day.rainRate, record.Rain * kSecondsPerHour / weight, record.Time, true);
    }
    if (!IsNoValue(record.Wind)) {
        day.windSum += static_cast<double>(record.Wind) * weight;
        day.windSeconds += weight;
        if (!IsNoValue(record.WindDirection)) {
            const double radians = record.WindDirection * std::numbers::pi / 180.0;
            day.windEast += record.Wind * weight * std::sin(radians);
            day.windNorth += record.Wind * weight * std::cos(radians);
        }
    }
    if (!IsNoValue(record.Gust))
        KeepExtreme(day.gust, record.Gust, record.Time, true);
    if (!IsNoValue(record.OutHumi))
        KeepExtreme(day.humidityHigh, record.OutHumi, record.Time, true);
    if (!IsNoValue(record.RelPressure)) {
        KeepExtreme(day.pressureLow, record.RelPressure, record.Time, false);
        KeepExtreme(day.pressureHigh, record.RelPressure, record.Time, true);
    }
}

std::vector<DailySummary> SummariseDays(const std::vector<WeatherRecord>& records)
{
    std::vector<DailySummary> days;
    std::optional<DailySummaryBuilder> builder;
    for (const WeatherRecord& record : records) {
        const long long day = RainDayOf(record.Time);
        if (builder && builder->Summary().day != day) {
            days.push_back(builder->Summary());
            builder.reset();
        }
        if (!builder)
            builder.emplace(day);
        builder->Add(record);
    }
    if (builder)
        days.push_back(builder->Summary());
    return days;
}
