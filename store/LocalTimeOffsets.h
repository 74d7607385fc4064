#pragma once

#include "station/WeatherRecord.h"

#include <QTimeZone>

#include <cstdint>
#include <optional>

// How a local wall-clock time of the console maps onto the PC's time zone.
enum class LocalTimeKind : std::int32_t {
    Unique = 0,   // the local time occurs once
    Repeated = 1, // the hour the clocks go back: it occurs twice
    Skipped = 2,  // the hour the clocks go forward: it never occurs
};

// A local time's offset from UTC in minutes (east positive) and its kind.
struct ZoneReading {
    std::int32_t offsetMinutes = 0;
    LocalTimeKind kind = LocalTimeKind::Unique;

    bool operator==(const ZoneReading&) const = default;
};

// Gives each record of a ring, walked in the console's order (oldest
// first), the UTC offset its local time had. The console writes local
// wall-clock times without an offset, so two cases need a rule:
//
// - A repeated local time takes the first (summer) offset until the
//   console's clock is seen to move back within the repeated hour, and the
//   second (winter) offset from there on. "Moved back": the record's time is
//   earlier than the one before it in the ring's order, or the record before
//   it already had the second offset.
// - A skipped local time is kept as the console wrote it, flagged Skipped,
//   with the offset in force before the change (the one the console's clock
//   still kept).
//
// Seed() continues a walk from the newest stored record, so that a download
// that starts inside the repeated hour goes on where the last one ended.
class LocalTimeOffsets {
public:
    explicit LocalTimeOffsets(QTimeZone zone = QTimeZone::systemTimeZone());

    void Seed(double localTime, ZoneReading reading);
    ZoneReading Next(double localTime);

    // What the zone makes of a local time on its own: its earlier and later
    // possible offsets (the same for a unique time) and its kind.
    struct Candidates {
        std::int32_t earlier = 0;
        std::int32_t later = 0;
        LocalTimeKind kind = LocalTimeKind::Unique;
    };
    Candidates CandidatesOf(double localTime) const;

private:
    // Wall-clock seconds, read as if UTC, through which the zone keeps one
    // offset for a day on either side: every local time in it is unique with
    // that offset. A download asks for thousands of times in a row, and the
    // zone's own answer takes several conversions each.
    struct SteadySpan {
        qint64 from = 0;
        qint64 until = 0; // exclusive; an empty span holds nothing
        std::int32_t offset = 0;
    };
    Candidates Compute(qint64 wall) const;
    void RememberSpanAround(qint64 wall, std::int32_t offset) const;

    QTimeZone m_zone;
    mutable SteadySpan m_steady;
    std::optional<double> m_previousTime;
    ZoneReading m_previous;
};

// A record whose offset is unknown (kUnknownUtcOffset) gets the one of its
// time alone, as a walk that starts there gives it; others stay as they are.
WeatherRecord WithKnownOffset(const WeatherRecord& record);

// Seconds since 1970 UTC of a local date-time serial with that offset.
qint64 UtcSecondsOf(double localTime, std::int32_t offsetMinutes);
