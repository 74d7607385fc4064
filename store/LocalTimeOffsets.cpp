#include "store/LocalTimeOffsets.h"

#include "station/OleDate.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

// The serial of 1970-01-01 00:00.
constexpr double kUnixEpochSerial = 25569.0;
// A zone changes its offset at most once within a day on either side.
constexpr qint64 kDay = 86400;

// The wall-clock fields of a serial read as if they were UTC.
qint64 WallSeconds(double localTime)
{
    return std::llround((localTime - kUnixEpochSerial) * 86400.0);
}

} // namespace

qint64 UtcSecondsOf(double localTime, std::int32_t offsetMinutes)
{
    return WallSeconds(localTime) - static_cast<qint64>(offsetMinutes) * 60;
}

WeatherRecord WithKnownOffset(const WeatherRecord& record)
{
    WeatherRecord known = record;
    if (known.UtcOffset == kUnknownUtcOffset) {
        // The zone once per thread: rows are stored by the thousand.
        thread_local const LocalTimeOffsets zone;
        const LocalTimeOffsets::Candidates candidates = zone.CandidatesOf(known.Time);
        known.UtcOffset = candidates.earlier;
        known.LocalTimeKind = static_cast<std::int32_t>(candidates.kind);
    }
    return known;
}

LocalTimeOffsets::LocalTimeOffsets(QTimeZone zone) : m_zone(std::move(zone))
{
}

LocalTimeOffsets::Candidates LocalTimeOffsets::CandidatesOf(double localTime) const
{
    if (!m_zone.isValid())
        return {};
    const qint64 wall = WallSeconds(localTime);
    if (wall >= m_steady.from && wall < m_steady.until)
        return {m_steady.offset, m_steady.offset, LocalTimeKind::Unique};
    const Candidates candidates = Compute(wall);
    if (candidates.kind == LocalTimeKind::Unique)
        RememberSpanAround(wall, candidates.earlier);
    return candidates;
}

LocalTimeOffsets::Candidates LocalTimeOffsets::Compute(qint64 wall) const
{
    const auto offsetAt = [this](qint64 utcSeconds) {
        return m_zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utcSeconds, QTimeZone::utc())) / 60;
    };
    const std::int32_t before = offsetAt(wall - kDay);
    const std::int32_t after = offsetAt(wall + kDay);
    // An offset fits when the instant it names has that offset itself.
    const auto fits = [&](std::int32_t offset) { return offsetAt(wall - static_cast<qint64>(offset) * 60) == offset; };
    const bool beforeFits = fits(before);
    const bool afterFits = fits(after);
    if (beforeFits && afterFits && before != after)
        return {before, after, LocalTimeKind::Repeated};
    if (beforeFits)
        return {before, before, LocalTimeKind::Unique};
    if (afterFits)
        return {after, after, LocalTimeKind::Unique};
    return {before, before, LocalTimeKind::Skipped};
}

void LocalTimeOffsets::RememberSpanAround(qint64 wall, std::int32_t offset) const
{
    // The instants between the zone's transitions around this time keep one
    // offset; a wall time whose day before and day after both lie among
    // them gets the answer Compute would give, unique with that offset.
    constexpr qint64 kEndless = std::numeric_limits<qint64>::max() / 2;
    const qint64 instant = wall - static_cast<qint64>(offset) * 60;
    qint64 steadyFrom = -kEndless;
    qint64 steadyUntil = kEndless;
    if (m_zone.hasTransitions()) {
        const auto after = QDateTime::fromSecsSinceEpoch(instant + 1, QTimeZone::utc());
        const QTimeZone::OffsetData previous = m_zone.previousTransition(after);
        const QTimeZone::OffsetData next = m_zone.nextTransition(after);
        if (previous.atUtc.isValid())
            steadyFrom = previous.atUtc.toSecsSinceEpoch();
        if (next.atUtc.isValid())
            steadyUntil = next.atUtc.toSecsSinceEpoch();
    }
    m_steady = {steadyFrom + kDay, steadyUntil - kDay, offset};
}

void LocalTimeOffsets::Seed(double localTime, ZoneReading reading)
{
    m_previousTime = localTime;
    m_previous = reading;
}

ZoneReading LocalTimeOffsets::Next(double localTime)
{
    const Candidates candidates = CandidatesOf(localTime);
    ZoneReading reading{candidates.earlier, candidates.kind};
    if (candidates.kind == LocalTimeKind::Repeated && m_previousTime) {
        const bool movedBack = localTime < *m_previousTime - OleDate::kOneSecond;
        const bool alreadySecond
            = m_previous.kind == LocalTimeKind::Repeated && m_previous.offsetMinutes == candidates.later;
        if (movedBack || alreadySecond)
            reading.offsetMinutes = candidates.later;
    }
    Seed(localTime, reading);
    return reading;
}
