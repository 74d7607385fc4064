#include "CaseName.h"

#include "station/NoValue.h"
#include "station/Units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

struct ConversionCase {
    const char* name;
    float (*convert)(float, int);
    float value;
    int unit;
    float expected;

    friend void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.name; }
};

class Conversions : public testing::TestWithParam<ConversionCase> { };

TEST_P(Conversions, ConvertFromBaseUnit)
{
    const ConversionCase& c = GetParam();
    const float result = c.convert(c.value, c.unit);
    EXPECT_NEAR(result, c.expected, 1e-5 * std::max(1.0F, std::fabs(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Units, Conversions,
    testing::Values(ConversionCase{"Fahrenheit", ConvertTemperature, 25.0F, UnitCode::Fahrenheit, 77.0F},
                    ConversionCase{"Celsius", ConvertTemperature, -12.5F, UnitCode::Celsius, -12.5F},
                    ConversionCase{"UnknownTemperatureUnit", ConvertTemperature, 25.0F, 7, 25.0F},
                    ConversionCase{"MissingTemperature", ConvertTemperature, kNoValue, UnitCode::Fahrenheit, kNoValue},
                    ConversionCase{"InchOfMercury", ConvertPressure, 1013.2F, UnitCode::InchOfMercury, 29.91986F},
                    ConversionCase{"MillimetreOfMercury", ConvertPressure, 1013.2F, UnitCode::MillimetreOfMercury,
                                   759.9190F},
                    ConversionCase{"MissingPressure", ConvertPressure, kNoValue, UnitCode::InchOfMercury, kNoValue},
                    ConversionCase{"Inch", ConvertRain, 25.4F, UnitCode::Inch, 1.0F},
                    ConversionCase{"MissingRain", ConvertRain, kNoValue, UnitCode::Inch, kNoValue},
                    ConversionCase{"KilometresPerHour", ConvertWind, 10.0F, UnitCode::KilometresPerHour, 36.0F},
                    ConversionCase{"Knot", ConvertWind, 10.0F, UnitCode::Knot, 19.43844F},
                    ConversionCase{"MilesPerHour", ConvertWind, 10.0F, UnitCode::MilesPerHour, 22.36936F},
                    ConversionCase{"BeaufortNumber", ConvertWind, 10.0F, UnitCode::Beaufort, 5.0F},
                    ConversionCase{"MissingWindInBeaufort", ConvertWind, kNoValue, UnitCode::Beaufort, kNoValue},
                    ConversionCase{"FootCandle", ConvertLight, 10763.91F, UnitCode::FootCandle, 1000.0F},
                    ConversionCase{"WattsPerSquareMetre", ConvertLight, 126.7F, UnitCode::WattsPerSquareMetre, 1.0F},
                    ConversionCase{"Lux", ConvertLight, 1234.5F, UnitCode::Lux, 1234.5F}),
    CaseName());

TEST(Beaufort, FirstBoundTheSpeedIsBelow)
{
    // 10.7, 24.4 and 32.6 lie just below their decimal values in single precision.
    const std::pair<float, int> cases[] = {{0.0F, 0},  {0.29F, 0},  {0.3F, 1},    {1.5F, 2},   {10.69F, 5},
                                           {10.7F, 6}, {24.4F, 10}, {32.59F, 11}, {32.6F, 12}, {60.0F, 12}};
    for (const auto& [speed, number] : cases)
        EXPECT_EQ(BeaufortNumber(speed), number) << speed;
}

TEST(UVIndex, RawBounds)
{
    const std::pair<double, int> cases[] = {{-3, 0},  {0, 0},    {98, 0},    {98.9, 0},  {99, 1},   {539.9, 1},
                                            {540, 2}, {1843, 5}, {6777, 14}, {6778, 15}, {9000, 15}};
    for (const auto& [raw, index] : cases)
        EXPECT_EQ(UVIndexFromRaw(raw), index) << raw;
    EXPECT_EQ(UVIndexFromRaw(65535), kNoValueInt);
}

TEST(DerivedQuantities, DewPoint)
{
    EXPECT_NEAR(DewPoint(20.0F, 50), 9.3F, 0.05F);
    EXPECT_NEAR(DewPoint(30.0F, 90), 28.2F, 0.1F);
    EXPECT_EQ(DewPoint(kNoValue, 50), kNoValue);
    EXPECT_EQ(DewPoint(20.0F, kNoValueInt), kNoValue);
    EXPECT_EQ(DewPoint(-30.0F, 5), kNoValue); // below -40
    EXPECT_EQ(DewPoint(20.0F, 0), kNoValue);  // no humidity, no dew point
}

TEST(DerivedQuantities, WindChill)
{
    EXPECT_NEAR(WindChill(10.0F, 1.8F), 9.362F, 0.001F); // 6.48 km/h: the formula applies
    EXPECT_NEAR(WindChill(-5.0F, 10.0F), -20.76F, 0.01F);
    EXPECT_EQ(WindChill(10.0F, 1.79F), 10.0F); // too little wind
    EXPECT_EQ(WindChill(34.0F, 10.0F), 34.0F); // too warm
    EXPECT_EQ(WindChill(61.0F, 0.0F), kNoValue);
    EXPECT_EQ(WindChill(-35.0F, 30.0F), kNoValue); // below -40
    EXPECT_EQ(WindChill(kNoValue, 3.0F), kNoValue);
    EXPECT_EQ(WindChill(10.0F, kNoValue), kNoValue);
}

TEST(Tenths, RoundToTheNearestTenth)
{
    const std::pair<float, int> cases[] = {{2.3F, 23},       {-2.3F, -23},  {0.0F, 0},      {0.05F, 1},
                                           {1013.2F, 10132}, {22.95F, 230}, {-20.0F, -200}, {6553.5F, 65535}};
    for (const auto& [value, tenths] : cases)
        EXPECT_EQ(ToTenths(value), tenths) << value;
}

} // namespace
