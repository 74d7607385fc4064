#include "store/HistoryRecordDecoder.h"

#include "station/NoValue.h"
#include "station/Units.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

namespace {

using Bytes = std::array<std::uint8_t, 18>;

// A record with every field present: 10.0 °C inside and 5.0 °C outside.
Bytes Plain()
{
    return {0x00, 90, 30, 55, 0x10, 0x27, 45, 80, 0xF4, 0x11, 0xC2, 0x27, 0x27, 0x39, 0x30, 0x00, 0x10, 0x00};
}

struct TemperatureCase {
    int raw;
    float celsius;

    friend void PrintTo(const TemperatureCase& c, std::ostream* out) { *out << "raw " << c.raw; }
};

class TemperatureTest : public ::testing::TestWithParam<TemperatureCase> { };

} // namespace

TEST(HistoryRecordDecoderTest, DecodesEveryFieldInBaseUnits)
{
    const WeatherRecord record = DecodeHistoryRecord(Plain(), 1013.0F, 1003.0F);
    EXPECT_EQ(record.WindDirection, 90);
    EXPECT_FLOAT_EQ(record.Wind, 3.0F);
    EXPECT_FLOAT_EQ(record.Gust, 5.5F);
    EXPECT_EQ(record.Rcount, 10000);
    EXPECT_EQ(record.InHumi, 45);
    EXPECT_EQ(record.OutHumi, 80);
    EXPECT_FLOAT_EQ(record.InTemp, 10.0F);
    EXPECT_FLOAT_EQ(record.OutTemp, 5.0F);
    EXPECT_FLOAT_EQ(record.AbsPressure, 1002.3F);
    EXPECT_FLOAT_EQ(record.RelPressure, 1012.3F);
    EXPECT_FLOAT_EQ(record.Light, 1234.5F);
    EXPECT_FLOAT_EQ(record.UV, 16.0F);
    EXPECT_EQ(record.DewPoint, DewPoint(5.0F, 80));
    EXPECT_EQ(record.WindChill, WindChill(5.0F, 3.0F));
}

TEST(HistoryRecordDecoderTest, NinthBitsAndTheCounterOverflow)
{
    Bytes bytes = Plain();
    bytes[0] = 0x17; // bit 8 of direction, wind and gust, and the overflow bit
    const WeatherRecord record = DecodeHistoryRecord(bytes, 0.0F, 0.0F);
    EXPECT_EQ(record.WindDirection, 256 + 90);
    EXPECT_FLOAT_EQ(record.Wind, 28.6F);
    EXPECT_FLOAT_EQ(record.Gust, 31.1F);
    EXPECT_EQ(record.Rcount, 10000 + 65535);
}

TEST(HistoryRecordDecoderTest, NoValuePatterns)
{
    Bytes bytes = Plain();
    bytes[0] = 0x07;
    bytes[1] = bytes[2] = bytes[3] = 0xFF;
    bytes[6] = 100;
    bytes[7] = 0;
    bytes[11] = bytes[12] = 0xFF;
    bytes[13] = bytes[14] = bytes[15] = 0xFF;
    bytes[16] = bytes[17] = 0xFF;
    const WeatherRecord record = DecodeHistoryRecord(bytes, 1013.0F, 1003.0F);
    EXPECT_EQ(record.WindDirection, kNoValueInt);
    EXPECT_EQ(record.Wind, kNoValue);
    EXPECT_EQ(record.Gust, kNoValue);
    EXPECT_EQ(record.InHumi, kNoValueInt);
    EXPECT_EQ(record.OutHumi, kNoValueInt);
    EXPECT_EQ(record.AbsPressure, kNoValue);
    EXPECT_EQ(record.RelPressure, kNoValue);
    EXPECT_EQ(record.Light, kNoValue);
    EXPECT_EQ(record.UV, kNoValue);
    EXPECT_EQ(record.DewPoint, kNoValue);
    EXPECT_EQ(record.WindChill, kNoValue);
}

TEST(HistoryRecordDecoderTest, RelativePressureNeedsBothLivePressures)
{
    EXPECT_EQ(DecodeHistoryRecord(Plain(), kNoValue, 1003.0F).RelPressure, kNoValue);
    EXPECT_EQ(DecodeHistoryRecord(Plain(), 1013.0F, kNoValue).RelPressure, kNoValue);
    EXPECT_FLOAT_EQ(DecodeHistoryRecord(Plain(), kNoValue, kNoValue).AbsPressure, 1002.3F);

    // An absolute pressure outside 300..2000 hPa is dropped; the relative one is kept.
    Bytes low = Plain();
    low[11] = 0xB7; // 2999 tenths
    low[12] = 0x0B;
    const WeatherRecord record = DecodeHistoryRecord(low, 1013.0F, 1003.0F);
    EXPECT_EQ(record.AbsPressure, kNoValue);
    EXPECT_FLOAT_EQ(record.RelPressure, 309.9F);
}

TEST_P(TemperatureTest, TwelveBitsLessFourHundredInTenths)
{
    Bytes bytes = Plain();
    bytes[8] = static_cast<std::uint8_t>(GetParam().raw & 0xFF);
    bytes[10] = static_cast<std::uint8_t>(GetParam().raw & 0xFF);
    bytes[9] = static_cast<std::uint8_t>(((GetParam().raw >> 8) & 0x0F) * 0x11);
    const WeatherRecord record = DecodeHistoryRecord(bytes, 0.0F, 0.0F);
    EXPECT_EQ(record.InTemp, GetParam().celsius);
    EXPECT_EQ(record.OutTemp, GetParam().celsius);
}

INSTANTIATE_TEST_SUITE_P(Raw, TemperatureTest,
                         ::testing::Values(TemperatureCase{0x190, 0.0F}, TemperatureCase{0, -40.0F},
                                           TemperatureCase{1000, 60.0F}, TemperatureCase{1001, kNoValue},
                                           TemperatureCase{0x7FF, kNoValue}, TemperatureCase{653, 25.3F}));
