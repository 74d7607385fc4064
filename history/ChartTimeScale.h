#pragma once

#include <QtGlobal>

#include <optional>
#include <unordered_map>

// Places local date-time serials on a chart's time axis, which counts
// milliseconds since the epoch, exactly where a local QDateTime puts them.
// Converting each point through the local time zone costs microseconds,
// thousands of times per drawing; instead each day's offset from UTC is
// looked up once, and a point of a day with one offset costs arithmetic.
// The points of a day with a transition are still converted one by one.
class ChartTimeScale {
public:
    qreal Milliseconds(double serial);

private:
    // The day's offset in milliseconds; nothing when it changes during the day.
    std::optional<qint64> OffsetOfDay(qint64 julianDay);

    std::unordered_map<qint64, std::optional<qint64>> m_dayOffsets;
};
