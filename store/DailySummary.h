#pragma once

#include <optional>

// An extreme of one day: the value and the record time it was seen at.
struct TimedValue {
    double value = 0.0;
    double time = 0.0;
};

// What one day of Records adds up to, in the units the table keeps (°C, hPa,
// m/s, mm). Sums are kept with their weights (seconds of the records that
// carried the value), so that means can be formed over any span of days; a
// quantity no record of the day carried stays empty.
struct DailySummary {
    long long day = 0;           // rain day, see RainDayOf
    long long records = 0;       // rows of the day
    double coveredSeconds = 0.0; // the records' intervals added up
    double temperatureSum = 0.0; // °C times seconds
    double temperatureSeconds = 0.0;
    std::optional<TimedValue> high;
    std::optional<TimedValue> low;
    double rain = 0.0;
    double windSum = 0.0; // m/s times seconds
    double windSeconds = 0.0;
    double windEast = 0.0; // the speed-weighted direction vector, m/s times seconds
    double windNorth = 0.0;
    std::optional<TimedValue> gust;
    std::optional<TimedValue> humidityHigh;
    std::optional<TimedValue> pressureLow;
    std::optional<TimedValue> pressureHigh;
    std::optional<TimedValue> rainRate; // mm per hour over one record's interval

    bool operator==(const DailySummary&) const = default;
};

inline bool operator==(const TimedValue& a, const TimedValue& b)
{
    return a.value == b.value && a.time == b.time;
}

// Keeps the highest (or lowest) value, and the first time it was seen.
inline void KeepExtreme(std::optional<TimedValue>& kept, double value, double time, bool highest)
{
    if (!kept || (highest ? value > kept->value : value < kept->value))
        kept = TimedValue{value, time};
}

inline void KeepExtreme(std::optional<TimedValue>& kept, const std::optional<TimedValue>& value, bool highest)
{
    if (value)
        KeepExtreme(kept, value->value, value->time, highest);
}
