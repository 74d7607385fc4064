#include "CaseName.h"

#include "station/Decoders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

double Serial(int year, int month, int day, int hour, int minute, int second = 0)
{
    return *OleDate::FromParts(year, month, day, hour, minute, second);
}

bool SameDecodeArea(const DecodeArea& a, const DecodeArea& b)
{
    return a.Value == b.Value && a.Integer == b.Integer && a.Hour == b.Hour && a.Minute == b.Minute;
}

// ---- Item lists --------------------------------------------------------

struct ItemCase {
    const char* name;
    Bytes bytes;
    int slot;
    std::optional<float> value;        // float slot expected
    std::optional<std::int32_t> whole; // integer slot expected
    std::optional<int> hour;
    std::optional<int> minute;

    friend void PrintTo(const ItemCase& c, std::ostream* out) { *out << c.name; }
};

class DecodeOneItem : public testing::TestWithParam<ItemCase> { };

TEST_P(DecodeOneItem, FillsItsSlot)
{
    const ItemCase& c = GetParam();
    StationData block;
    ASSERT_TRUE(DecodeItems(c.bytes, c.bytes.size(), block));
    const auto slot = static_cast<std::size_t>(c.slot);
    if (c.value) {
        EXPECT_FLOAT_EQ(block.Decode.Value[slot], *c.value);
    }
    if (c.whole) {
        EXPECT_EQ(block.Decode.Integer[slot], *c.whole);
    }
    if (c.hour) {
        EXPECT_EQ(block.Decode.Hour[slot], *c.hour);
        EXPECT_EQ(block.Decode.Minute[slot], *c.minute);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Items, DecodeOneItem,
    testing::Values(ItemCase{"TemperatureMissing", {0x01, 0x7F, 0xFF}, 1, kNoValue, {}, {}, {}},
                    ItemCase{"TemperatureNegative", {0x01, 0xFF, 0x38}, 1, -20.0F, {}, {}, {}},
                    ItemCase{"HumidityMissing", {0x06, 0xFF}, 6, {}, kNoValueInt, {}, {}},
                    ItemCase{"Humidity", {0x07, 0x2D}, 7, {}, 45, {}, {}},
                    ItemCase{"PressureMissing", {0x09, 0xFF, 0xFF}, 9, kNoValue, {}, {}, {}},
                    ItemCase{"PressureTenths", {0x08, 0x27, 0x94}, 8, 1013.2F, {}, {}, {}},
                    ItemCase{"WindDirection", {0x0A, 0x01, 0x0E}, 10, {}, 270, {}, {}},
                    ItemCase{"RainMissing", {0x10, 0x00, 0xFF, 0xFF, 0xFF}, 16, kNoValue, {}, {}, {}},
                    ItemCase{"Rain", {0x10, 0x00, 0x00, 0x01, 0x00}, 16, 25.6F, {}, {}, {}},
                    ItemCase{"FullUnsigned32", {0x14, 0x80, 0x00, 0x00, 0x00}, 20, 214748364.8F, {}, {}, {}},
                    ItemCase{"UV", {0x16, 0x00, 0x1B}, 22, 2.7F, {}, {}, {}},
                    ItemCase{"StampedTemperature", {0x41, 0x00, 0xDC, 0x0D, 0x1E}, 1, 22.0F, {}, 13, 30},
                    ItemCase{"StampedUVIndex", {0x57, 0x05, 0x0C, 0x2D}, 23, {}, 5, 12, 45}),
    CaseName());

TEST(DecodeItems, DecodesASequenceAndStopsAtLength)
{
    // The last item starts before the length and runs past it: it still counts.
    const Bytes list = {0x01, 0x00, 0xDC, 0x06, 0x28, 0x02, 0xFF, 0x9C, 0x17, 0x03};
    StationData block;
    ASSERT_TRUE(DecodeItems(list, 9, block));
    EXPECT_FLOAT_EQ(block.Decode.Value[1], 22.0F);
    EXPECT_EQ(block.Decode.Integer[6], 40);
    EXPECT_FLOAT_EQ(block.Decode.Value[2], -10.0F);
    EXPECT_EQ(block.Decode.Integer[23], 3);
}

struct BadListCase {
    const char* name;
    Bytes bytes;
    std::size_t length;
    std::optional<std::int32_t> humidityBefore; // item 06 decoded before the failure

    friend void PrintTo(const BadListCase& c, std::ostream* out) { *out << c.name; }
};

class DecodeBadList : public testing::TestWithParam<BadListCase> { };

TEST_P(DecodeBadList, FailsKeepingOnlyEarlierItems)
{
    const BadListCase& c = GetParam();
    StationData block;
    const DecodeArea before = block.Decode;
    EXPECT_FALSE(DecodeItems(c.bytes, c.length, block));
    if (c.humidityBefore) {
        EXPECT_EQ(block.Decode.Integer[6], *c.humidityBefore);
        block.Decode.Integer[6] = before.Integer[6];
    }
    EXPECT_TRUE(SameDecodeArea(block.Decode, before));
}

INSTANTIATE_TEST_SUITE_P(BadLists, DecodeBadList,
                         testing::Values(BadListCase{"Code24", {0x18, 0x00, 0x01}, 3, {}},
                                         BadListCase{"Code0", {0x00, 0x01}, 2, {}},
                                         BadListCase{"Code64", {0x40, 0x01}, 2, {}},
                                         BadListCase{"Code88", {0x58, 0x01, 0x02, 0x03}, 4, {}},
                                         BadListCase{"UnknownAfterGoodItem", {0x06, 0x2D, 0x30, 0x00}, 4, 45},
                                         BadListCase{"ValueCutOff", {0x01, 0x00}, 3, {}},
                                         BadListCase{"StampCutOff", {0x41, 0x00, 0xDC, 0x0D}, 5, {}},
                                         BadListCase{"FourByteValueCutOff", {0x06, 0x2D, 0x10, 0x00, 0x00}, 7, 45},
                                         BadListCase{"LengthBeyondBuffer", {0x06, 0x2D}, 6, 45}),
                         CaseName());

TEST(DecodeItems, EmptyListSucceedsWithoutWriting)
{
    StationData block;
    const DecodeArea before = block.Decode;
    EXPECT_TRUE(DecodeItems({}, 0, block));
    EXPECT_TRUE(SameDecodeArea(block.Decode, before));
}

// ---- Settings image ----------------------------------------------------

class SettingsImage : public testing::Test {
protected:
    void Set(int address, Bytes bytes)
    {
        for (std::uint8_t byte : bytes)
            image[static_cast<std::size_t>(address++)] = byte;
    }
    StationData Decoded() const
    {
        StationData block;
        DecodeSettingsImage(image, block);
        return block;
    }

    std::array<std::uint8_t, kSettingsImageSize> image{};
};

struct UnitCase {
    std::uint8_t byte10, byte11;
    int temp, pressure, light, wind, rain;

    friend void PrintTo(const UnitCase& c, std::ostream* out)
    {
        *out << "bytes " << std::hex << int{c.byte10} << ' ' << int{c.byte11};
    }
};

class SettingsUnits : public SettingsImage, public testing::WithParamInterface<UnitCase> { };

TEST_P(SettingsUnits, DecodesUnitBits)
{
    const UnitCase& c = GetParam();
    Set(0x10, {c.byte10, c.byte11});
    const StationData block = Decoded();
    EXPECT_EQ(block.Params.InTempUnit, c.temp);
    EXPECT_EQ(block.Params.PressureUnit, c.pressure);
    EXPECT_EQ(block.Params.LightUnit, c.light);
    EXPECT_EQ(block.Params.WindUnit, c.wind);
    EXPECT_EQ(block.Params.RainUnit, c.rain);
}

INSTANTIATE_TEST_SUITE_P(Units, SettingsUnits,
                         testing::Values(UnitCase{0x22, 0x00, 1, 0, 2, 4, 0}, UnitCase{0x48, 0x08, 0, 1, 1, 0, 0},
                                         UnitCase{0x84, 0x21, 0, 2, 0, 1, 1},
                                         UnitCase{0x64, 0x06, 0, 0, 0, 3, 0}, // first set bit wins
                                         UnitCase{0x10, 0x04, 0, 2, 2, 2, 0}, UnitCase{0x00, 0x10, 0, 2, 2, 4, 0}));

TEST_F(SettingsImage, DecodesRawBytesFlagsAndSwitches)
{
    Set(0x0C, {0x06});
    Set(0x10, {0x22, 0xC0, 0x12, 0x13, 0xF1, 0x01, 0x40, 0x80});
    const StationData block = Decoded();
    EXPECT_EQ(block.RawSettings, (std::array<std::uint8_t, 9>{0x06, 0x22, 0xC0, 0x12, 0x13, 0xF1, 0x01, 0x40, 0x80}));
    EXPECT_EQ(block.Setting0CIndex, 2);
    EXPECT_EQ(block.LatitudeSouth, 1);
    EXPECT_EQ(block.LongitudeWest, 1);
    EXPECT_EQ(block.DstOn, 1);
    EXPECT_EQ(block.RccOn, 1);
    EXPECT_EQ(block.AlarmTimeOn, 1);
    EXPECT_EQ(block.KeyToneOn, 1);
    EXPECT_EQ(block.Alarms.LightHighOn, 1);
    EXPECT_EQ(block.Alarms.UVIHighOn, 0);
    EXPECT_EQ(block.Alarms.WindHighOn, 1);
    EXPECT_EQ(block.Alarms.GustHighOn, 0);
    EXPECT_EQ(block.Alarms.FlashFloodAlarmOn, 1);
    EXPECT_EQ(block.Alarms.StormAlarmOn, 0);

    Set(0x0C, {0x00});
    Set(0x14, {0x00});
    const StationData plain = Decoded();
    EXPECT_EQ(plain.Setting0CIndex, 4);
    EXPECT_EQ(plain.AlarmTimeOn, 0);
    EXPECT_EQ(plain.KeyToneOn, 0);
}

TEST_F(SettingsImage, DecodesConsoleSettings)
{
    Set(0x18, {0x04, 0x1E, 0x00, 0x1B, 0xFB, 0x02});
    Set(0x23, {0xFF, 0x7F, 0xFF, 0x38, 0xFF, 0x80, 0xFF, 0xFF, 0x10, 0x00, 0xFF, 0x7F, 0xFF, 0x05});
    const StationData block = Decoded();
    EXPECT_EQ(block.RainSeasonStart, 4);
    EXPECT_EQ(block.IntervalValue, 30);
    EXPECT_EQ(block.IntervalUnit, 0);
    EXPECT_EQ(block.LcdContrast, 27);
    EXPECT_EQ(block.TimeZone, -5);
    EXPECT_EQ(block.SettingByte1D, 2);
    EXPECT_EQ(block.SettingWord23, -1);
    EXPECT_EQ(block.SettingByte25, -1);
    EXPECT_EQ(block.SettingWord26, -200);
    EXPECT_EQ(block.SettingByte28, -128);
    EXPECT_EQ(block.SettingWord29, -1);
    EXPECT_EQ(block.SettingSigned29, kNoValue);
    EXPECT_EQ(block.SettingWord2B, 16);
    EXPECT_EQ(block.SettingSigned2B, 16.0F);
    EXPECT_EQ(block.SettingWord2D, kNoValueInt);
    EXPECT_EQ(block.SettingByte2F, kNoValueInt);
    EXPECT_EQ(block.SettingByte30, 5);
}

TEST_F(SettingsImage, DecodesAlarmLimitsAndTheirMissingCodes)
{
    Set(0x100, {0x07, 0x1E, 0xDC, 0x00, 0xFF, 0xFF, 0xFF, 0x14, 0x94, 0x27, 0xFF, 0xFF});
    Set(0x110, {0x38, 0xFF, 0x00, 0x00, 0x50, 0xFF, 0xFF, 0x0F, 0x64, 0x00});
    Set(0x122, {0xFF, 0xFF, 0x0A, 0x00, 0x40, 0x42, 0x0F, 0x63, 0x00});
    const StationData block = Decoded();
    EXPECT_EQ(block.AlarmHour, 7);
    EXPECT_EQ(block.AlarmMinute, 30);
    EXPECT_FLOAT_EQ(block.AlarmHigh.InTemp, 22.0F);
    EXPECT_EQ(block.AlarmLow.InTemp, kNoValue);
    EXPECT_EQ(block.AlarmHigh.InHumi, kNoValueInt);
    EXPECT_EQ(block.AlarmLow.InHumi, 20);
    EXPECT_FLOAT_EQ(block.AlarmHigh.AbsPressure, 1013.2F);
    EXPECT_EQ(block.AlarmLow.AbsPressure, kNoValue);
    EXPECT_FLOAT_EQ(block.AlarmHigh.OutTemp, -20.0F);
    EXPECT_EQ(block.AlarmHigh.OutHumi, 80);
    EXPECT_EQ(block.AlarmLow.OutHumi, kNoValueInt);
    EXPECT_EQ(block.AlarmHigh.Wind, kNoValue);
    EXPECT_FLOAT_EQ(block.AlarmHigh.Gust, 10.0F);
    EXPECT_EQ(block.AlarmHigh.RainRate, kNoValue);
    EXPECT_FLOAT_EQ(block.AlarmHigh.RainDay, 1.0F);
    EXPECT_FLOAT_EQ(block.AlarmHigh.Light, 100000.0F);
    EXPECT_EQ(block.AlarmHigh.UV, 99.0F);

    Set(0x126, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(Decoded().AlarmHigh.Light, kNoValue);
    EXPECT_EQ(Decoded().AlarmHigh.UV, kNoValue);
}

TEST_F(SettingsImage, DecodesRecordTimeStamps)
{
    Set(0x170, {0x11, 0x0C, 0x1F, 0x17, 0x3B});
    Set(0x180, {0x18, 0x02, 0x1D, 0x06, 0x00});
    Set(0x1BE, {0x18, 0x01, 0x0F, 0x05, 0x2A});
    Set(0x1F0, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    const StationData block = Decoded();
    EXPECT_DOUBLE_EQ(block.MaxRecordTime[IdxInTemp].When, Serial(2017, 12, 31, 23, 59));
    EXPECT_DOUBLE_EQ(block.MinRecordTime[IdxInHumi].When, Serial(2024, 2, 29, 6, 0));
    EXPECT_DOUBLE_EQ(block.MinRecordTime[IdxWindChill].When, Serial(2024, 1, 15, 5, 42));
    EXPECT_EQ(block.MaxRecordTime[IdxUVI].When, 0.0);
    EXPECT_EQ(block.MinRecordTime[IdxUVI].When, kNoDate); // no stamp for it in the image
}

// ---- Time stamps and intervals -----------------------------------------

TEST(TimeStamps, ImpossibleCombinationsGiveZero)
{
    const std::array<std::uint8_t, 5> good{0x11, 0x0C, 0x1F, 0x17, 0x3B};
    EXPECT_DOUBLE_EQ(StampToDateTime(good), Serial(2017, 12, 31, 23, 59));
    const std::array<std::array<std::uint8_t, 5>, 4> impossible{{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                                                                 {0x17, 0x02, 0x1D, 0x00, 0x00},
                                                                 {0x00, 0x01, 0x01, 0x18, 0x00},
                                                                 {0x00, 0x00, 0x01, 0x00, 0x00}}};
    for (const auto& stamp : impossible)
        EXPECT_EQ(StampToDateTime(stamp), 0.0);

    const std::array<std::uint8_t, 6> history{0x18, 0x03, 0x0F, 0x0C, 0x00, 0x1E};
    EXPECT_DOUBLE_EQ(HistoryStampToDateTime(history), Serial(2024, 3, 15, 12, 0, 30));
    const std::array<std::uint8_t, 6> badSecond{0x18, 0x03, 0x0F, 0x0C, 0x00, 0x3C};
    EXPECT_EQ(HistoryStampToDateTime(badSecond), 0.0);
}

TEST(TimeStamps, DateTimeToStamp)
{
    using Stamp = std::array<std::uint8_t, 5>;
    EXPECT_EQ(DateTimeToStamp(Serial(2017, 12, 31, 23, 59)), (Stamp{0x11, 0x0C, 0x1F, 0x17, 0x3B}));
    EXPECT_EQ(DateTimeToStamp(Serial(1999, 5, 6, 7, 8)), (Stamp{0xFF, 0x05, 0x06, 0x07, 0x08}));
    EXPECT_EQ(DateTimeToStamp(std::nan("")), (Stamp{0x2F, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(DateTimeToStamp(1e9), (Stamp{0x2F, 0xFF, 0xFF, 0xFF, 0xFF}));
    const double now = Serial(2030, 6, 1, 14, 5);
    EXPECT_DOUBLE_EQ(StampToDateTime(DateTimeToStamp(now)), now);
}

struct IntervalCase {
    int value, unit;
    std::int32_t seconds;

    friend void PrintTo(const IntervalCase& c, std::ostream* out) { *out << c.value << " in unit " << c.unit; }
};

class IntervalCodes : public testing::TestWithParam<IntervalCase> { };

TEST_P(IntervalCodes, GiveSecondsOrInvalid)
{
    EXPECT_EQ(IntervalFromCode(GetParam().value, GetParam().unit), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Codes, IntervalCodes,
                         testing::Values(IntervalCase{5, 0, 300}, IntervalCase{240, 0, 14400},
                                         IntervalCase{241, 0, kInvalidInterval}, IntervalCase{48, 1, 48},
                                         IntervalCase{40, 1, kInvalidInterval}, IntervalCase{16, 2, kInvalidInterval},
                                         IntervalCase{-1, 0, kInvalidInterval}));

} // namespace
