#include "reports/ClimateDay.h"

#include "station/Units.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The OLE day 0 (see OleDate).
const QDate kEpoch(1899, 12, 30);

// Directions of vectors shorter than this carry no meaning.
constexpr double kCalmVector = 1e-9;

std::optional<TimedValue> Converted(const std::optional<TimedValue>& value, float (*convert)(float, int), int unit)
{
    if (!value)
        return std::nullopt;
    return TimedValue{convert(static_cast<float>(value->value), unit), value->time};
}

float Unchanged(float value, int)
{
    return value;
}

} // namespace

QDate DateOfDay(long long day)
{
    return kEpoch.addDays(day);
}

long long DayOfDate(QDate date)
{
    return kEpoch.daysTo(date);
}

double LocalDayLengthSeconds(QDate date)
{
    return static_cast<double>(date.startOfDay().secsTo(date.addDays(1).startOfDay()));
}

std::optional<int> DirectionOf(double east, double north)
{
    if (std::hypot(east, north) < kCalmVector)
        return std::nullopt;
    const double degrees = std::atan2(east, north) * 180.0 / std::numbers::pi;
    return static_cast<int>(std::lround(degrees + 360.0)) % 360;
}

ClimateDay MakeClimateDay(const DailySummary& summary, const ReportOptions& options)
{
    ClimateDay day;
    day.summary = summary;
    day.date = DateOfDay(summary.day);
    day.coverage = summary.coveredSeconds / LocalDayLengthSeconds(day.date);
    day.incomplete = day.coverage < options.minCoverage;
    if (summary.temperatureSeconds > 0.0) {
        const double celsius = summary.temperatureSum / summary.temperatureSeconds;
        const double mean = ConvertTemperature(static_cast<float>(celsius), options.temperatureUnit);
        day.mean = mean;
        day.heatingDegrees = std::max(0.0, options.heatBase - mean);
        day.coolingDegrees = std::max(0.0, mean - options.coolBase);
    }
    day.high = Converted(summary.high, &ConvertTemperature, options.temperatureUnit);
    day.low = Converted(summary.low, &ConvertTemperature, options.temperatureUnit);
    day.rain = ConvertRain(static_cast<float>(summary.rain), options.rainUnit);
    if (summary.windSeconds > 0.0)
        day.averageWind = ConvertWind(static_cast<float>(summary.windSum / summary.windSeconds), options.windUnit);
    day.gust = Converted(summary.gust, &ConvertWind, options.windUnit);
    day.dominantDirection = DirectionOf(summary.windEast, summary.windNorth);
    day.humidityHigh = Converted(summary.humidityHigh, &Unchanged, 0);
    day.pressureLow = Converted(summary.pressureLow, &ConvertPressure, options.pressureUnit);
    day.pressureHigh = Converted(summary.pressureHigh, &ConvertPressure, options.pressureUnit);
    day.rainRate = Converted(summary.rainRate, &ConvertRain, options.rainUnit);
    return day;
}
