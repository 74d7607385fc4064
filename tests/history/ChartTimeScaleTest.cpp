#include "history/ChartTimeScale.h"

#include "station/OleDate.h"

#include "LocalZone.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <ctime>
#include <optional>

namespace {

double At(int year, int month, int day)
{
    return OleDate::FromParts(year, month, day).value_or(0.0);
}

// How many times between the two, `stepMinutes` apart, land elsewhere than
// a local QDateTime puts them.
int Misplaced(double from, double to, double stepMinutes)
{
    ChartTimeScale scale;
    int misplaced = 0;
    for (double serial = from; serial <= to; serial = OleDate::AddSeconds(serial, stepMinutes * 60.0))
        misplaced += static_cast<qint64>(scale.Milliseconds(serial)) == OleDate::ToQDateTime(serial).toMSecsSinceEpoch()
            ? 0
            : 1;
    return misplaced;
}

// Zones with summer time both ways round, changes at midnight, half-hour
// offsets and shifts, and none.
class ChartTimeScaleZones : public testing::TestWithParam<const char*> { };

TEST_P(ChartTimeScaleZones, EveryTimeLandsWhereALocalDateTimePutsIt)
{
    const LocalZone zone(GetParam());
    // Seven minutes apart: over a year every minute of the hour is met, in
    // the repeated and the skipped hours too.
    EXPECT_EQ(Misplaced(At(2026, 1, 1), At(2027, 1, 1), 7.0), 0);
    // Far from today, where local time may follow other rules.
    EXPECT_EQ(Misplaced(At(1900, 1, 1), At(2100, 1, 1), 7.0 * 1440.0 + 13.0), 0);
}

INSTANTIATE_TEST_SUITE_P(Zones, ChartTimeScaleZones,
                         testing::Values("UTC", "Europe/Berlin", "America/New_York", "Australia/Sydney",
                                         "America/Havana", "America/St_Johns", "Australia/Lord_Howe", "Asia/Kolkata"));

TEST(ChartTimeScaleTest, DatesBeyondAnyCalendarStillConvertAsBefore)
{
    ChartTimeScale scale;
    for (const double serial : {1e9, -1e9})
        EXPECT_EQ(static_cast<qint64>(scale.Milliseconds(serial)), OleDate::ToQDateTime(serial).toMSecsSinceEpoch());
}

} // namespace
