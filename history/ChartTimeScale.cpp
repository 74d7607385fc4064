#include "history/ChartTimeScale.h"

#include "station/OleDate.h"

#include <QDateTime>

namespace {

constexpr qint64 kMsPerSecond = 1000;
constexpr qint64 kMsPerDay = 86400 * kMsPerSecond;
const qint64 kEpochJulianDay = QDate(1970, 1, 1).toJulianDay();

} // namespace

qreal ChartTimeScale::Milliseconds(double serial)
{
    const auto parts = OleDate::ToParts(serial);
    if (!parts)
        return static_cast<qreal>(OleDate::ToQDateTime(serial).toMSecsSinceEpoch());
    const qint64 day = QDate(parts->year, parts->month, parts->day).toJulianDay();
    const auto offset = OffsetOfDay(day);
    if (!offset)
        return static_cast<qreal>(OleDate::ToQDateTime(serial).toMSecsSinceEpoch());
    const qint64 seconds = parts->hour * 3600LL + parts->minute * 60LL + parts->second;
    // The calendar time read as if it were UTC, moved by the zone's offset.
    return static_cast<qreal>((day - kEpochJulianDay) * kMsPerDay + seconds * kMsPerSecond - *offset);
}

std::optional<qint64> ChartTimeScale::OffsetOfDay(qint64 julianDay)
{
    const auto known = m_dayOffsets.find(julianDay);
    if (known != m_dayOffsets.end())
        return known->second;

    // Zones change their offset a few times a year, never twice a day: the
    // same offset at both ends of a day holds all day.
    const QDate date = QDate::fromJulianDay(julianDay);
    const int first = QDateTime(date, QTime(0, 0, 0)).offsetFromUtc();
    const int last = QDateTime(date, QTime(23, 59, 59)).offsetFromUtc();
    std::optional<qint64> offset;
    if (first == last)
        offset = first * kMsPerSecond;
    m_dayOffsets.emplace(julianDay, offset);
    return offset;
}
