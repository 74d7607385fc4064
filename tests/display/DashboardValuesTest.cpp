#include "CaseName.h"

#include "display/DashboardValues.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Reading = DashboardValues::Reading;
using Column = DashboardValues::Column;

struct Units {
    int temperature = 0;
    int pressure = 0;
    int wind = 0;
    int rain = 0;
    int light = 0;
};

struct ValueCase {
    const char* name;
    Units units;
    Reading reading;
    Column column;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const ValueCase& c)
{
    return out << c.name;
}

// Current readings, and maxima and minima that differ from them, so that a
// case also shows the value is taken from the right record set.
StationData Readings(const Units& units)
{
    StationData data;
    WeatherRecord& now = data.Current;
    now.InTemp = 20.0F;
    now.OutTemp = -5.5F;
    now.DewPoint = 10.7F;
    now.WindChill = -9.3F;
    now.HeatIndex = 25.0F;
    now.RelPressure = 1013.2F;
    now.AbsPressure = 987.6F;
    now.InHumi = 45;
    now.OutHumi = 100;
    now.Wind = 3.4F;
    now.Gust = 32.6F;
    now.RainDay = 40.0F;
    now.RainWeek = 12.7F;
    now.RainMonth = 100.0F;
    now.RainYear = 1234.5F;
    now.Light = 23456.7F;
    now.UVI = 4;
    data.MaxRecord.OutTemp = 36.2F;
    data.MaxRecord.RelPressure = 1041.7F;
    data.MaxRecord.Gust = 31.4F;
    data.MaxRecord.RainYear = 1500.0F;
    data.MaxRecord.Light = 118765.4F;
    data.MaxRecord.UVI = 11;
    data.MaxRecord.InHumi = 71;
    data.MinRecord.OutTemp = -17.6F;
    data.MinRecord.AbsPressure = 943.1F;
    data.MinRecord.WindChill = -29.3F;
    data.MinRecord.OutHumi = 12;
    data.Params.InTempUnit = units.temperature;
    data.Params.PressureUnit = units.pressure;
    data.Params.WindUnit = units.wind;
    data.Params.RainUnit = units.rain;
    data.Params.LightUnit = units.light;
    return data;
}

class DashboardValueText : public testing::TestWithParam<ValueCase> { };

TEST_P(DashboardValueText, ShowsNumberBlankAndUnit)
{
    const ValueCase& c = GetParam();
    const DashboardValues values(Readings(c.units));
    EXPECT_EQ(values.text(c.reading, c.column), QString::fromUtf8(c.expected));
}

constexpr Units kCelsius{0, 0, 0, 0, 0};
constexpr Units kFahrenheit{1, 0, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    EveryFieldAndUnit, DashboardValueText,
    testing::Values(
        ValueCase{"InTempC", kCelsius, Reading::InTemp, Column::Current, "20.0 °C"},
        ValueCase{"InTempF", kFahrenheit, Reading::InTemp, Column::Current, "68.0 °F"},
        ValueCase{"OutTempC", kCelsius, Reading::OutTemp, Column::Current, "-5.5 °C"},
        ValueCase{"OutTempF", kFahrenheit, Reading::OutTemp, Column::Current, "22.1 °F"},
        ValueCase{"OutTempMaxF", kFahrenheit, Reading::OutTemp, Column::Max, "97.2 °F"},
        ValueCase{"OutTempMinC", kCelsius, Reading::OutTemp, Column::Min, "-17.6 °C"},
        ValueCase{"DewPointF", kFahrenheit, Reading::DewPoint, Column::Current, "51.3 °F"},
        ValueCase{"WindChillF", kFahrenheit, Reading::WindChill, Column::Current, "15.3 °F"},
        ValueCase{"WindChillMinC", kCelsius, Reading::WindChill, Column::Min, "-29.3 °C"},
        ValueCase{"HeatIndexF", kFahrenheit, Reading::HeatIndex, Column::Current, "77.0 °F"},
        ValueCase{"UnknownTemperatureUnitIsCelsius", {7, 0, 0, 0, 0}, Reading::InTemp, Column::Current, "20.0 °C"},
        ValueCase{"RelPressureHpa", kCelsius, Reading::RelPressure, Column::Current, "1013.2 hpa"},
        ValueCase{"RelPressureInHg", {0, 1, 0, 0, 0}, Reading::RelPressure, Column::Current, "29.92 inHg"},
        ValueCase{"RelPressureMmHg", {0, 2, 0, 0, 0}, Reading::RelPressure, Column::Current, "759.9 mmHg"},
        ValueCase{"RelPressureMaxInHg", {0, 1, 0, 0, 0}, Reading::RelPressure, Column::Max, "30.76 inHg"},
        ValueCase{"AbsPressureInHg", {0, 1, 0, 0, 0}, Reading::AbsPressure, Column::Current, "29.16 inHg"},
        ValueCase{"AbsPressureMmHg", {0, 2, 0, 0, 0}, Reading::AbsPressure, Column::Current, "740.7 mmHg"},
        ValueCase{"AbsPressureMinHpa", kCelsius, Reading::AbsPressure, Column::Min, "943.1 hpa"},
        ValueCase{"UnknownPressureUnitIsHpa", {0, 5, 0, 0, 0}, Reading::RelPressure, Column::Current, "1013.2 hpa"},
        ValueCase{"InHumi", kCelsius, Reading::InHumi, Column::Current, "45 %"},
        ValueCase{"InHumiMax", kCelsius, Reading::InHumi, Column::Max, "71 %"},
        ValueCase{"OutHumi", kCelsius, Reading::OutHumi, Column::Current, "100 %"},
        ValueCase{"OutHumiMin", kCelsius, Reading::OutHumi, Column::Min, "12 %"},
        ValueCase{"WindMetresPerSecond", kCelsius, Reading::Wind, Column::Current, "3.4 m/s"},
        ValueCase{"WindKilometresPerHour", {0, 0, 1, 0, 0}, Reading::Wind, Column::Current, "12.2 km/h"},
        ValueCase{"WindKnot", {0, 0, 2, 0, 0}, Reading::Wind, Column::Current, "6.6 knot"},
        ValueCase{"WindMilesPerHour", {0, 0, 3, 0, 0}, Reading::Wind, Column::Current, "7.6 mph"},
        ValueCase{"WindBeaufort", {0, 0, 4, 0, 0}, Reading::Wind, Column::Current, "3 bft"},
        ValueCase{"GustBeaufort", {0, 0, 4, 0, 0}, Reading::Gust, Column::Current, "12 bft"},
        ValueCase{"GustMaxKnot", {0, 0, 2, 0, 0}, Reading::Gust, Column::Max, "61.0 knot"},
        ValueCase{"RainDayMm", kCelsius, Reading::RainDay, Column::Current, "40.0 mm"},
        ValueCase{"RainDayInch", {0, 0, 0, 1, 0}, Reading::RainDay, Column::Current, "1.57 inch"},
        ValueCase{"RainWeekInch", {0, 0, 0, 1, 0}, Reading::RainWeek, Column::Current, "0.50 inch"},
        ValueCase{"RainMonthMm", kCelsius, Reading::RainMonth, Column::Current, "100.0 mm"},
        ValueCase{"RainYearInch", {0, 0, 0, 1, 0}, Reading::RainYear, Column::Current, "48.60 inch"},
        ValueCase{"RainYearMaxMm", kCelsius, Reading::RainYear, Column::Max, "1500.0 mm"},
        ValueCase{"UnknownRainUnitIsMm", {0, 0, 0, 3, 0}, Reading::RainDay, Column::Current, "40.0 mm"},
        ValueCase{"LightFootCandle", kCelsius, Reading::Light, Column::Current, "2179.20 fc"},
        ValueCase{"LightLux", {0, 0, 0, 0, 1}, Reading::Light, Column::Current, "23456.7 lux"},
        ValueCase{"LightWattsPerSquareMetre", {0, 0, 0, 0, 2}, Reading::Light, Column::Current, "185.14 W/M2"},
        ValueCase{"LightMaxLux", {0, 0, 0, 0, 1}, Reading::Light, Column::Max, "118765.4 lux"},
        ValueCase{"Uvi", kCelsius, Reading::Uvi, Column::Current, "4"},
        ValueCase{"UviMax", kCelsius, Reading::Uvi, Column::Max, "11"}),
    CaseName());

// A fresh block has no readings: every value shows its no-value text with the unit in use.
class DashboardNoValueText : public testing::TestWithParam<ValueCase> { };

TEST_P(DashboardNoValueText, ShowsDashes)
{
    const ValueCase& c = GetParam();
    StationData fresh;
    fresh.Params.InTempUnit = c.units.temperature;
    fresh.Params.PressureUnit = c.units.pressure;
    fresh.Params.WindUnit = c.units.wind;
    fresh.Params.RainUnit = c.units.rain;
    fresh.Params.LightUnit = c.units.light;
    EXPECT_EQ(DashboardValues(fresh).text(c.reading, c.column), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    FreshBlock, DashboardNoValueText,
    testing::Values(ValueCase{"TemperatureC", kCelsius, Reading::InTemp, Column::Current, "--.- °C"},
                    ValueCase{"TemperatureF", kFahrenheit, Reading::HeatIndex, Column::Max, "--.- °F"},
                    ValueCase{"PressureHpa", kCelsius, Reading::RelPressure, Column::Min, "--.- hpa"},
                    ValueCase{"PressureInHg", {0, 1, 0, 0, 0}, Reading::AbsPressure, Column::Current, "--.- inHg"},
                    ValueCase{"Humidity", kCelsius, Reading::InHumi, Column::Current, "-- %"},
                    ValueCase{"HumidityMin", kCelsius, Reading::OutHumi, Column::Min, "-- %"},
                    ValueCase{"WindBeaufort", {0, 0, 4, 0, 0}, Reading::Gust, Column::Current, "--.- bft"},
                    ValueCase{"RainInch", {0, 0, 0, 1, 0}, Reading::RainYear, Column::Current, "--.- inch"},
                    ValueCase{"LightLux", {0, 0, 0, 0, 1}, Reading::Light, Column::Max, "--.- lux"},
                    ValueCase{"Uvi", kCelsius, Reading::Uvi, Column::Current, "--"}),
    CaseName());

} // namespace
