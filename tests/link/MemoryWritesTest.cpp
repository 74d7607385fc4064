#include "link/MemoryWrites.h"

#include "station/Decoders.h"
#include "station/OleDate.h"
#include "station/StationData.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using Bytes = std::vector<std::uint8_t>;

// 23 tenths as a float computed from 2.3 can come out just below 23.
const float kJustBelow23 = std::nextafter(23.0F, 0.0F);

// Lays a plan's writes into an otherwise empty settings image.
std::array<std::uint8_t, kSettingsImageSize> ImageOf(const WritePlan& plan)
{
    std::array<std::uint8_t, kSettingsImageSize> image{};
    for (const MemoryWrite& write : plan)
        std::copy(write.bytes.begin(), write.bytes.end(), image.begin() + write.address);
    return image;
}

TEST(SettingsWrites, ThreeWritesWithOneSeasonByteWhileTheIntervalIsUnchanged)
{
    StationData block;
    for (int address = 0x10; address <= 0x17; ++address)
        block.SetRawSetting(address, static_cast<std::uint8_t>(address + 0x30));
    block.RainSeasonStart = 4;
    block.IntervalValue = 48;
    block.IntervalUnit = 1;
    block.LcdContrast = 27;
    block.TimeZone = -5;

    EXPECT_EQ(SettingsWrites(block), (WritePlan{{0x10, {0x40, 0x41, 0x42, 0x43, 0x44}}, {0x18, {4}}, {0x1C, {0xFB}}}));

    block.IntervalChanged = 1;
    // The fourth byte lands on the LCD contrast: it carries the contrast as read, not 0.
    EXPECT_EQ(SettingsWrites(block)[1], (MemoryWrite{0x18, {4, 48, 1, 27}}));
}

TEST(AlarmWrites, DecodeBackToTheSameAlarms)
{
    StationData block;
    block.SetRawSetting(0x14, 0x11);
    block.AlarmTimeOn = 1;
    block.AlarmHour = 6;
    block.AlarmMinute = 45;
    block.Alarms.LightHighOn = 1;
    block.Alarms.OutTempLowOn = 1;
    block.Alarms.AbsPressureHighOn = 1;
    block.Alarms.GustHighOn = 1;
    block.Alarms.DewPointLowOn = 1;
    block.Alarms.FlashFloodAlarmOn = 1;
    // Limits as the alarm dialog leaves them: tenths of the base units.
    block.AlarmHigh.InTemp = 253.0F;
    block.AlarmLow.InTemp = -kJustBelow23;
    block.AlarmHigh.InHumi = 80;
    block.AlarmLow.InHumi = 20;
    block.AlarmHigh.AbsPressure = 10400.0F;
    block.AlarmLow.AbsPressure = 9600.0F;
    block.AlarmHigh.RelPressure = 10450.0F;
    block.AlarmLow.RelPressure = 9650.0F;
    block.AlarmHigh.OutTemp = 355.0F;
    block.AlarmLow.OutTemp = -100.0F;
    block.AlarmHigh.OutHumi = 90;
    block.AlarmLow.OutHumi = 10;
    block.AlarmHigh.Wind = 171.0F;
    block.AlarmHigh.Gust = kJustBelow23;
    block.AlarmLow.WindChill = -150.0F;
    block.AlarmHigh.HeatIndex = 400.0F;
    block.AlarmHigh.DewPoint = 200.0F;
    block.AlarmLow.DewPoint = -50.0F;
    block.AlarmHigh.RainRate = 254.0F;
    block.AlarmHigh.RainDay = 500.0F;
    block.AlarmHigh.Light = 1234560.0F;
    block.AlarmHigh.UV = 5735.0F;

    const WritePlan plan = AlarmWrites(block);
    ASSERT_EQ(plan.size(), 2U);
    EXPECT_EQ(plan[0].address, 0x14);
    EXPECT_EQ(plan[0].bytes.size(), 4U);
    EXPECT_EQ(plan[0].bytes[0], 0x51); // the display byte as read, with the alarm-time bit set
    EXPECT_EQ(plan[1].address, 0x100);
    EXPECT_EQ(plan[1].bytes.size(), 43U);

    StationData decoded;
    DecodeSettingsImage(ImageOf(plan), decoded);
    EXPECT_EQ(decoded.AlarmTimeOn, 1);
    EXPECT_EQ(decoded.AlarmHour, 6);
    EXPECT_EQ(decoded.AlarmMinute, 45);
    const auto& on = decoded.Alarms;
    EXPECT_EQ(on.LightHighOn + on.OutTempLowOn + on.AbsPressureHighOn + on.GustHighOn + on.DewPointLowOn
                  + on.FlashFloodAlarmOn,
              6);
    EXPECT_EQ(on.InTempHighOn + on.UVIHighOn + on.WindHighOn + on.WindChillLowOn + on.StormAlarmOn, 0);
    EXPECT_FLOAT_EQ(decoded.AlarmHigh.InTemp, 25.3F);
    EXPECT_FLOAT_EQ(decoded.AlarmLow.InTemp, -2.3F);
    EXPECT_EQ(decoded.AlarmHigh.InHumi, 80);
    EXPECT_EQ(decoded.AlarmLow.InHumi, 20);
    EXPECT_FLOAT_EQ(decoded.AlarmHigh.AbsPressure, 1040.0F);
    EXPECT_FLOAT_EQ(decoded.AlarmLow.AbsPressure, 960.0F);
    EXPECT_FLOAT_EQ(decoded.AlarmHigh.RelPressure, 1045.0F);
    EXPECT_FLOAT_EQ(decoded.AlarmLow.RelPressure, 965.0F);
    EXPECT_FLOAT_EQ(decoded.AlarmHigh.OutTemp, 35.5F);
    EXPECT_FLOAT_EQ(decoded.AlarmLow.OutTemp, -10.0F);
    EXPECT_EQ(decoded.AlarmHigh.OutHumi, 90);
    EXPECT_EQ(decoded.AlarmLow.OutHumi, 10);
    EXPECT_FLOAT_EQ(decoded.AlarmHigh.Wind, 17.1F);
    EXPECT_FLOAT_EQ(decoded.AlarmHigh.Gust, 2.3F);
    EXPECT_FLOAT_EQ(decoded.AlarmLow.WindChill, -15.0F);
    EXPECT_FLOAT_EQ(decoded.AlarmHigh.HeatIndex, 40.0F);
    EXPECT_FLOAT_EQ(decoded.AlarmHigh.DewPoint, 20.0F);
    EXPECT_FLOAT_EQ(decoded.AlarmLow.DewPoint, -5.0F);
    EXPECT_FLOAT_EQ(decoded.AlarmHigh.RainRate, 25.4F);
    EXPECT_FLOAT_EQ(decoded.AlarmHigh.RainDay, 50.0F);
    EXPECT_FLOAT_EQ(decoded.AlarmHigh.Light, 123456.0F);
    EXPECT_FLOAT_EQ(decoded.AlarmHigh.UV, 5735.0F);
}

TEST(AlarmWrites, AlarmTimeOffClearsOnlyItsBit)
{
    StationData block;
    block.SetRawSetting(0x14, 0xFF);
    block.AlarmTimeOn = 0;
    EXPECT_EQ(AlarmWrites(block)[0].bytes[0], 0xBF);
}

TEST(RainTotalsWrites, FiveTotalsInTenthsFourTimesOver)
{
    StationData block;
    block.Current.RainDay = kJustBelow23;
    block.Current.RainWeek = 1234.0F;
    block.Current.RainMonth = 0.0F;
    block.Current.RainYear = 60000.0F;
    block.Current.RainTotals = 254.0F;
    const WritePlan plan = RainTotalsWrites(block);
    ASSERT_EQ(plan.size(), 1U);
    EXPECT_EQ(plan[0].address, 0x44);
    const Bytes group = {23, 0, 0xD2, 0x04, 0, 0, 0x60, 0xEA, 0xFE, 0x00};
    Bytes expected;
    for (int copy = 0; copy < 4; ++copy)
        expected.insert(expected.end(), group.begin(), group.end());
    EXPECT_EQ(plan[0].bytes, expected);
}

class MaxMinReset : public testing::Test {
protected:
    MaxMinReset()
    {
        WeatherRecord& c = block.Current;
        c.InTemp = kNoValue;
        c.InHumi = 45;
        c.AbsPressure = 1013.2F;
        c.RelPressure = 1020.7F;
        c.OutTemp = -2.3F;
        c.OutHumi = kNoValueInt;
        c.Wind = 3.4F;
        c.Gust = 5.6F;
        c.WindChill = -4.1F;
        c.HeatIndex = kNoValue;
        c.DewPoint = -6.0F;
        c.RainRate = 1.2F;
        c.RainDay = 2.3F;
        c.RainWeek = 10.0F;
        c.RainMonth = 20.5F;
        c.RainYear = 300.1F;
        c.Light = 12345.6F;
        c.UV = 9.9F;
    }

    StationData block;
    const double now = *OleDate::FromParts(2024, 6, 11, 14, 35);
};

TEST_F(MaxMinReset, ValueAreaHoldsTheCurrentReadingsInTenths)
{
    const WritePlan plan = MaxMinResetWrites(block, now);
    ASSERT_EQ(plan.size(), 3U);
    EXPECT_EQ(plan[0].address, 0x130);
    const Bytes expected = {
        0xFF, 0x7F, 0xFF, 0x7F, // InTemp missing: max and min
        45,   45,               // InHumi
        0x94, 0x27, 0x94, 0x27, // AbsPressure 10132
        0xDF, 0x27, 0xDF, 0x27, // RelPressure 10207
        0x00, 0x00,             // unused
        0xE9, 0xFF, 0xE9, 0xFF, // OutTemp -23
        0xFF, 0xFF,             // OutHumi missing
        34,   0,                // Wind
        56,   0,                // Gust
        0xD7, 0xFF,             // WindChill -41
        0xFF, 0x7F,             // HeatIndex missing
        0xC4, 0xFF, 0xC4, 0xFF, // DewPoint -60
        12,   0,                // RainRate
        23,   0,                // RainDay
        100,  0,                // RainWeek
        0xCD, 0x00,             // RainMonth 205
        0xB9, 0x0B,             // RainYear 3001
        0x40, 0xE2, 0x01,       // Light 123456
        1,    0,                // UV index of raw 99
    };
    EXPECT_EQ(plan[0].bytes, expected);
}

TEST_F(MaxMinReset, EveryRecordTimeIsNow)
{
    const WritePlan plan = MaxMinResetWrites(block, now);
    const Bytes stamp = {24, 6, 11, 14, 35};
    ASSERT_EQ(plan[1].address, 0x170);
    ASSERT_EQ(plan[1].bytes.size(), 41U);
    for (const std::size_t offset : {0, 5, 10, 16, 21, 26, 31, 36})
        EXPECT_EQ(Bytes(plan[1].bytes.begin() + offset, plan[1].bytes.begin() + offset + 5), stamp) << offset;
    EXPECT_EQ(plan[1].bytes[15], 0);
    ASSERT_EQ(plan[2].address, 0x1A0);
    ASSERT_EQ(plan[2].bytes.size(), 85U);
    for (std::size_t offset = 0; offset < 85; offset += 5)
        EXPECT_EQ(Bytes(plan[2].bytes.begin() + offset, plan[2].bytes.begin() + offset + 5), stamp) << offset;
}

struct UvCase {
    float uv;
    Bytes expected;

    friend void PrintTo(const UvCase& c, std::ostream* out) { *out << "UV " << c.uv; }
};

class MaxMinResetUvIndex : public testing::TestWithParam<UvCase> { };

TEST_P(MaxMinResetUvIndex, FollowsTheRawBounds)
{
    StationData block;
    block.Current.UV = GetParam().uv;
    const Bytes area = MaxMinResetWrites(block, 0.0)[0].bytes;
    EXPECT_EQ(Bytes(area.end() - 2, area.end()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Bounds, MaxMinResetUvIndex,
                         testing::Values(UvCase{0.0F, {0, 0}}, UvCase{9.8F, {0, 0}}, UvCase{9.9F, {1, 0}},
                                         UvCase{53.9F, {1, 0}}, UvCase{54.0F, {2, 0}}, UvCase{677.7F, {14, 0}},
                                         UvCase{677.8F, {15, 0}}, UvCase{kNoValue, {0xFF, 0xFF}}));

} // namespace
