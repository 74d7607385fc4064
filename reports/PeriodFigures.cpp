#include "reports/PeriodFigures.h"

#include "station/Units.h"

namespace {

// Adds values and counts them, for a mean.
struct MeanOf {
    double sum = 0.0;
    int count = 0;

    void Add(const std::optional<double>& value)
    {
        if (value) {
            sum += *value;
            ++count;
        }
    }
    std::optional<double> Mean() const { return count > 0 ? std::optional<double>(sum / count) : std::nullopt; }
};

constexpr double kNoon = 0.5;

// Far below the shown precision, far above a float's conversion error.
constexpr double kTolerance = 1e-4;

} // namespace

bool AtLeast(double value, double threshold)
{
    return value >= threshold - kTolerance;
}

bool AtMost(double value, double threshold)
{
    return value <= threshold + kTolerance;
}

DayThresholds ThresholdsFor(const ReportOptions& options)
{
    DayThresholds thresholds{};
    if (options.Fahrenheit()) {
        thresholds.hot = 90.0;
        thresholds.icy = 32.0;
        thresholds.frost = 32.0;
        thresholds.severeFrost = 0.0;
    } else {
        thresholds.hot = 32.0;
        thresholds.icy = 0.0;
        thresholds.frost = 0.0;
        thresholds.severeFrost = -18.0;
    }
    if (options.Inches()) {
        thresholds.rainLight = 0.01;
        thresholds.rainModerate = 0.1;
        thresholds.rainHeavy = 1.0;
    } else {
        thresholds.rainLight = 0.2;
        thresholds.rainModerate = 2.0;
        thresholds.rainHeavy = 20.0;
    }
    return thresholds;
}

PeriodFigures SummarisePeriod(std::span<const ClimateDay> days, const ReportOptions& options)
{
    const DayThresholds limits = ThresholdsFor(options);
    PeriodFigures period;
    MeanOf mean, meanHigh, meanLow;
    double windSum = 0.0, windSeconds = 0.0, east = 0.0, north = 0.0;
    for (const ClimateDay& day : days) {
        ++period.daysWithRecords;
        period.incompleteDays += day.incomplete ? 1 : 0;
        mean.Add(day.mean);
        if (day.high)
            meanHigh.Add(day.high->value);
        if (day.low)
            meanLow.Add(day.low->value);
        KeepExtreme(period.high, day.high, true);
        KeepExtreme(period.low, day.low, false);
        period.heatingDegrees += day.heatingDegrees;
        period.coolingDegrees += day.coolingDegrees;
        if (day.high) {
            period.hotDays += AtLeast(day.high->value, limits.hot) ? 1 : 0;
            period.icyDays += AtMost(day.high->value, limits.icy) ? 1 : 0;
        }
        if (day.low) {
            period.frostDays += AtMost(day.low->value, limits.frost) ? 1 : 0;
            period.severeFrostDays += AtMost(day.low->value, limits.severeFrost) ? 1 : 0;
        }
        period.rain += day.rain;
        if (day.rain > 0.0)
            KeepExtreme(period.wettestDay, day.rain, static_cast<double>(day.summary.day) + kNoon, true);
        period.rainDaysLight += AtLeast(day.rain, limits.rainLight) ? 1 : 0;
        period.rainDaysModerate += AtLeast(day.rain, limits.rainModerate) ? 1 : 0;
        period.rainDaysHeavy += AtLeast(day.rain, limits.rainHeavy) ? 1 : 0;
        windSum += day.summary.windSum;
        windSeconds += day.summary.windSeconds;
        east += day.summary.windEast;
        north += day.summary.windNorth;
        KeepExtreme(period.gust, day.gust, true);
    }
    period.mean = mean.Mean();
    period.meanHigh = meanHigh.Mean();
    period.meanLow = meanLow.Mean();
    if (windSeconds > 0.0)
        period.averageWind = ConvertWind(static_cast<float>(windSum / windSeconds), options.windUnit);
    period.dominantDirection = DirectionOf(east, north);
    return period;
}
