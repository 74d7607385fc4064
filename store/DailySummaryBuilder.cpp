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

} // namespace

DailySummaryBuilder::DailySummaryBuilder(std::function<void(const DailySummary&)> dayDone)
    : m_dayDone(std::move(dayDone))
{
}

void DailySummaryBuilder::Add(const WeatherRecord& record)
{
    const long long day = RainDayOf(record.Time);
    if (m_day && m_day->day != day)
        Finish();
    if (!m_day) {
        m_day.emplace();
        m_day->day = day;
    }
    AddToDay(record);
}

void DailySummaryBuilder::Finish()
{
    if (m_day)
        m_dayDone(*m_day);
    m_day.reset();
}

void DailySummaryBuilder::AddToDay(const WeatherRecord& record)
{
    DailySummary& day = *m_day;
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
    DailySummaryBuilder builder([&days](const DailySummary& day) { days.push_back(day); });
    for (const WeatherRecord& record : records)
        builder.Add(record);
    builder.Finish();
    return days;
}
