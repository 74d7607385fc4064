#include "station/SettingsChanges.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// A console whose bytes 0x10..0x14 have every bit set, so that a cleared bit shows.
StationData AllBitsSet()
{
    StationData block;
    for (int address = 0x10; address <= 0x14; ++address)
        block.SetRawSetting(address, 0xFF);
    block.TimeZone = 3;
    block.RainSeasonStart = 4;
    block.IntervalValue = 5;
    block.IntervalUnit = 0;
    block.LcdContrast = 27;
    return block;
}

template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& tested)
{
    return tested.param.name;
}

struct ChoiceCase {
    const char* name;
    SettingChoice choice;
    int item;
    int address;
    std::uint8_t written;
};

class OneChoice : public testing::TestWithParam<ChoiceCase> { };

TEST_P(OneChoice, ReplacesOnlyItsOwnBits)
{
    const ChoiceCase& c = GetParam();
    const StationData read = AllBitsSet();
    SettingsChanges changes;
    changes.choices[c.choice] = c.item;
    const StationData written = SettingsToWrite(read, changes);
    for (int address = 0x10; address <= 0x14; ++address) {
        const std::uint8_t expected = address == c.address ? c.written : std::uint8_t{0xFF};
        EXPECT_EQ(written.RawSetting(address), expected) << "byte " << address;
    }
    EXPECT_EQ(written.IntervalChanged, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, OneChoice,
                         testing::Values(ChoiceCase{"Celsius", SettingChoice::InTempUnit, 0, 0x10, 0xFD},
                                         ChoiceCase{"Lux", SettingChoice::LightUnit, 1, 0x10, 0xEB},
                                         ChoiceCase{"MillimetresOfMercury", SettingChoice::PressureUnit, 2, 0x10, 0x9F},
                                         ChoiceCase{"MilesPerHour", SettingChoice::WindUnit, 3, 0x11, 0xE2},
                                         ChoiceCase{"Beaufort", SettingChoice::WindUnit, 4, 0x11, 0xF0},
                                         ChoiceCase{"Millimetres", SettingChoice::RainUnit, 0, 0x11, 0xDF},
                                         ChoiceCase{"North", SettingChoice::LatitudeSouth, 0, 0x11, 0xBF},
                                         ChoiceCase{"RainEvent", SettingChoice::RainDisplay, 6, 0x12, 0x82},
                                         ChoiceCase{"DewPoint", SettingChoice::OutdoorDisplay, 1, 0x13, 0x5F},
                                         ChoiceCase{"Gust", SettingChoice::WindDisplay, 1, 0x13, 0xEB},
                                         ChoiceCase{"DayMonthYear", SettingChoice::DateFormat, 1, 0x14, 0xF9},
                                         ChoiceCase{"KeyToneOff", SettingChoice::KeyToneOn, 0, 0x14, 0x7F},
                                         ChoiceCase{"ItemOutsideTheList", SettingChoice::WindUnit, 5, 0x11, 0xFF}),
                         CaseName<ChoiceCase>);

TEST(SettingsToWrite, FieldsFollowTheChangedChoicesOnly)
{
    StationData read = AllBitsSet();
    read.Params.WindUnit = 4;
    read.Params.PressureUnit = 1;
    read.DstOn = 1;
    SettingsChanges changes;
    changes.choices[SettingChoice::WindUnit] = 3;
    changes.choices[SettingChoice::DstOn] = 0;
    const StationData written = SettingsToWrite(read, changes);
    EXPECT_EQ(written.Params.WindUnit, 3);
    EXPECT_EQ(written.DstOn, 0);
    EXPECT_EQ(written.Params.PressureUnit, 1);
}

TEST(SettingsToWrite, IntervalAndContrastGoTogetherWhenEitherChanged)
{
    const StationData read = AllBitsSet();
    SettingsChanges changes;
    changes.TimeZone = -12;
    changes.RainSeasonStart = 9;
    StationData written = SettingsToWrite(read, changes);
    EXPECT_EQ(written.TimeZone, -12);
    EXPECT_EQ(written.RainSeasonStart, 9);
    EXPECT_EQ(written.IntervalChanged, 0);

    changes.IntervalValue = 5; // the interval as read is no change
    EXPECT_EQ(SettingsToWrite(read, changes).IntervalChanged, 0);
    changes.IntervalUnit = 1;
    changes.IntervalValue = 48;
    written = SettingsToWrite(read, changes);
    EXPECT_EQ(written.IntervalChanged, 1);
    EXPECT_EQ(written.LcdContrast, 27);

    SettingsChanges contrastOnly;
    contrastOnly.LcdContrast = 25;
    written = SettingsToWrite(read, contrastOnly);
    EXPECT_EQ(written.IntervalChanged, 1);
    EXPECT_EQ(written.IntervalValue, 5);
}

TEST(SettingsToWrite, ChoicesAreKnownByTheirNames)
{
    EXPECT_EQ(SettingChoiceNamed(u"WindUnit"), SettingChoice::WindUnit);
    EXPECT_EQ(SettingChoiceNamed(u"KeyToneOn"), SettingChoice::KeyToneOn);
    EXPECT_EQ(SettingChoiceNamed(u"windunit"), std::nullopt);
    EXPECT_EQ(BitsOf(SettingChoice::WindUnit).itemBits.size(), 5U);
}

} // namespace
