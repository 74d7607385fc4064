#include "config/SettingsChoices.h"
#include "station/StationData.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

StationData ConsoleWith(std::array<std::uint8_t, 5> bytes10To14)
{
    StationData block;
    for (int n = 0; n < 5; ++n)
        block.SetRawSetting(0x10 + n, bytes10To14[static_cast<std::size_t>(n)]);
    block.IntervalValue = 5;
    block.IntervalUnit = 0;
    block.RainSeasonStart = 1;
    block.LcdContrast = 27;
    return block;
}

// The block the settings job gets when the controls hold `now`.
StationData Saved(const StationData& read, const SettingsChoices& now)
{
    return SettingsToWrite(read, ChangedSettings(ChoicesFromStation(read), now));
}

TEST(SettingsChoices, TimeZoneMapsToItsListIndexBothWays)
{
    StationData block = ConsoleWith({});
    block.TimeZone = 8;
    SettingsChoices choices = ChoicesFromStation(block);
    EXPECT_EQ(choices.timeZoneIndex, 20);
    choices.timeZoneIndex = 0;
    EXPECT_EQ(Saved(block, choices).TimeZone, -12);

    block.TimeZone = 13; // not a zone the list has: "0" stays selected, and the zone stays as it is
    choices = ChoicesFromStation(block);
    EXPECT_EQ(choices.timeZoneIndex, 12);
    EXPECT_EQ(Saved(block, choices).TimeZone, 13);
}

TEST(SettingsChoices, MillimetresOfMercuryAndMilesPerHourSetOnlyTheirOwnUnitBits)
{
    const StationData block = ConsoleWith({0x02 | 0x08 | 0x20 | 0x01, 0x08 | 0x20, 0, 0, 0});
    SettingsChoices choices = ChoicesFromStation(block);
    choices.pressureUnit = 2;
    choices.windUnit = 3;
    const StationData sent = Saved(block, choices);
    EXPECT_EQ(sent.RawSetting(0x10), 0x02 | 0x08 | 0x80 | 0x01);
    EXPECT_EQ(sent.RawSetting(0x11), 0x02 | 0x20);
    EXPECT_EQ(sent.Params.PressureUnit, 2);
    EXPECT_EQ(sent.Params.WindUnit, 3);
}

TEST(SettingsChoices, UnchangedChoicesKeepBitsTheListsCannotShow)
{
    // Two pressure units, no light unit, a bit no setting owns, no date format:
    // shown as one item each, and left exactly so.
    StationData block = ConsoleWith({0x20 | 0x40 | 0x01, 0x08 | 0x04, 0x80, 0x00, 0x40});
    block.TimeZone = 2;
    const StationData sent = Saved(block, ChoicesFromStation(block));
    for (int address = 0x10; address <= 0x14; ++address)
        EXPECT_EQ(sent.RawSetting(address), block.RawSetting(address)) << "byte " << address;
    EXPECT_EQ(sent.IntervalChanged, 0);
}

// Console bytes 0x12..0x14 as the dialog shows them.
struct DisplayCase {
    const char* name;
    std::uint8_t rain, display, clock;
    int rainDisplay, axis, outdoor, pressure, wind, time, date;

    friend void PrintTo(const DisplayCase& c, std::ostream* out) { *out << c.name; }
};

class DisplayChoices : public testing::TestWithParam<DisplayCase> { };

TEST_P(DisplayChoices, ReadFromTheDisplayBytes)
{
    const DisplayCase& c = GetParam();
    const SettingsChoices choices = ChoicesFromStation(ConsoleWith({0, 0, c.rain, c.display, c.clock}));
    EXPECT_EQ(choices.rainDisplay, c.rainDisplay);
    EXPECT_EQ(choices.axis, c.axis);
    EXPECT_EQ(choices.outdoorDisplay, c.outdoor);
    EXPECT_EQ(choices.pressureDisplay, c.pressure);
    EXPECT_EQ(choices.windDisplay, c.wind);
    EXPECT_EQ(choices.timeFormat, c.time);
    EXPECT_EQ(choices.dateFormat, c.date);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayChoices,
    testing::Values(
        // Nothing set: DAY, first items, and DD/MM/YYYY for the date.
        DisplayCase{"NothingSet", 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 1},
        DisplayCase{"RainRate", 0x01, 0x00, 0x00, 5, 0, 0, 0, 0, 0, 1},
        DisplayCase{"RainEvent", 0x02, 0x00, 0x00, 6, 0, 0, 0, 0, 0, 1},
        DisplayCase{"WeekBeforeRate", 0x09, 0x00, 0x00, 1, 0, 0, 0, 0, 0, 1},
        DisplayCase{"YearMonthDay", 0x00, 0x00, 0x02, 0, 0, 0, 0, 0, 0, 0},
        DisplayCase{"YearFirstWins", 0x00, 0x00, 0x06, 0, 0, 0, 0, 0, 0, 0},
        DisplayCase{"MonthDayYear", 0x00, 0x00, 0x04, 0, 0, 0, 0, 0, 0, 2},
        DisplayCase{"DayMonthYearAndTwelveHour", 0x00, 0x00, 0x09, 0, 0, 0, 0, 0, 1, 1},
        DisplayCase{"HeatIndexAbsoluteDirection", 0x00, 0x80 | 0x01 | 0x10 | 0x02, 0x00, 0, 1, 2, 1, 2, 0, 1},
        DisplayCase{"DewPointBeforeHeatIndex", 0x00, 0x40 | 0x80 | 0x08, 0x00, 0, 0, 1, 0, 1, 0, 1}),
    CaseName());

TEST(SettingsChoices, DisplayBytesSurviveOpeningAndSaving)
{
    const std::array<std::uint8_t, 5> console = {0x02 | 0x10 | 0x40, 0x04 | 0x20 | 0x40 | 0x80, 0x20,
                                                 0x02 | 0x40 | 0x01 | 0x08, 0x08 | 0x10 | 0x20 | 0x40 | 0x80};
    StationData block = ConsoleWith(console);
    block.Params.InTempUnit = 1;
    block.Params.LightUnit = 2;
    block.Params.PressureUnit = 1;
    block.Params.WindUnit = 2;
    block.Params.RainUnit = 1;
    block.LatitudeSouth = block.LongitudeWest = 1;
    block.DstOn = block.RccOn = block.KeyToneOn = 1;
    const StationData sent = Saved(block, ChoicesFromStation(block));
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(sent.RawSetting(0x10 + n), console[static_cast<std::size_t>(n)]) << "byte 0x1" << n;
}

TEST(SettingsChoices, IntervalChangeIsNoticed)
{
    StationData block = ConsoleWith({});
    SettingsChoices choices = ChoicesFromStation(block);
    EXPECT_EQ(choices.minuteText, QStringLiteral("5"));
    EXPECT_EQ(Saved(block, choices).IntervalChanged, 0);
    choices.minuteText = QStringLiteral(" 5");
    EXPECT_EQ(Saved(block, choices).IntervalChanged, 0);

    choices.intervalInSeconds = true;
    choices.secondsIndex = 2;
    const StationData sent = Saved(block, choices);
    EXPECT_EQ(sent.IntervalUnit, 1);
    EXPECT_EQ(sent.IntervalValue, 48);
    EXPECT_EQ(sent.IntervalChanged, 1);
}

TEST(SettingsChoices, SecondIntervalsOtherThanTheListedShowAsSixteen)
{
    StationData block = ConsoleWith({});
    block.IntervalUnit = 1;
    for (const auto& [seconds, index] : {std::pair{16, 0}, {32, 1}, {48, 2}, {20, 0}}) {
        block.IntervalValue = seconds;
        EXPECT_EQ(ChoicesFromStation(block).secondsIndex, index) << seconds;
    }
    // Shown as 16 but not chosen: the console keeps its 20 seconds.
    EXPECT_EQ(Saved(block, ChoicesFromStation(block)).IntervalValue, 20);
}

TEST(SettingsChoices, MinuteIntervalIsClampedAndChecked)
{
    struct Case {
        const char* text;
        int stored;
        bool valid;
    };
    for (const Case& c : {Case{"1", 1, true}, Case{"240", 240, true}, Case{"0", 1, false}, Case{"241", 240, false},
                          Case{"-3", 1, false}, Case{"abc", 1, false}, Case{"", 1, false}}) {
        const StationData block = ConsoleWith({});
        SettingsChoices choices = ChoicesFromStation(block);
        choices.minuteText = QString::fromLatin1(c.text);
        EXPECT_EQ(Saved(block, choices).IntervalValue, c.stored) << c.text;
        EXPECT_EQ(IsValidMinuteInterval(choices.minuteText), c.valid) << c.text;
    }
}

TEST(SettingsChoices, ContrastTheListCannotShowIsKept)
{
    StationData block = ConsoleWith({});
    block.LcdContrast = 29;
    SettingsChoices choices = ChoicesFromStation(block);
    EXPECT_EQ(choices.lcdContrastIndex, 6);

    block.LcdContrast = 5;
    choices = ChoicesFromStation(block);
    EXPECT_EQ(choices.lcdContrastIndex, -1);
    EXPECT_EQ(Saved(block, choices).LcdContrast, 5);
}

} // namespace
