#include "CaseName.h"

#include "station/NoValue.h"
#include "station/OleDate.h"
#include "station/StationData.h"
#include "station/Units.h"
#include "station/ValueText.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

using namespace ValueTextFlags;

struct TextCase {
    const char* name;
    QString (*text)(float, int, int);
    float value;
    int unit;
    int flags;
    const char* expected;

    friend void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }
};

class ReadingTexts : public testing::TestWithParam<TextCase> { };

TEST_P(ReadingTexts, FormatNumberAndLabel)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(c.text(c.value, c.unit, c.flags), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadingTexts,
    testing::Values(
        TextCase{"FahrenheitNumber", TemperatureText, 25.0F, UnitCode::Fahrenheit, Number, "77.0"},
        TextCase{"FahrenheitWithLabel", TemperatureText, 25.0F, UnitCode::Fahrenheit, NumberAndUnit, "77.0 °F"},
        TextCase{"MissingTemperature", TemperatureText, kNoValue, UnitCode::Celsius, NumberAndUnit, "--.- °C"},
        TextCase{"LabelOnly", TemperatureText, 25.0F, UnitCode::Celsius, Unit, "°C"},
        TextCase{"Nothing", TemperatureText, 25.0F, UnitCode::Celsius, 0, ""},
        TextCase{"InchOfMercury", PressureText, 1013.2F, UnitCode::InchOfMercury, NumberAndUnit, "29.92 inHg"},
        TextCase{"MillimetreOfMercury", PressureText, 1013.2F, UnitCode::MillimetreOfMercury, Number, "759.9"},
        TextCase{"Hectopascal", PressureText, 1013.2F, UnitCode::Hectopascal, NumberAndUnit, "1013.2 hpa"},
        TextCase{"UnknownPressureUnit", PressureText, 1013.2F, 9, NumberAndUnit, "1013.2 hpa"},
        TextCase{"BeaufortCalm", WindText, 0.29F, UnitCode::Beaufort, NumberAndUnit, "0 bft"},
        TextCase{"BeaufortHurricane", WindText, 32.6F, UnitCode::Beaufort, Number, "12"},
        TextCase{"MissingBeaufort", WindText, kNoValue, UnitCode::Beaufort, NumberAndUnit, "--.- bft"},
        TextCase{"KilometresPerHour", WindText, 10.0F, UnitCode::KilometresPerHour, NumberAndUnit, "36.0 km/h"},
        TextCase{"Knot", WindText, 10.0F, UnitCode::Knot, Unit, "knot"},
        TextCase{"Inch", RainText, 25.4F, UnitCode::Inch, NumberAndUnit, "1.00 inch"},
        TextCase{"Millimetre", RainText, 12.3F, UnitCode::Millimetre, NumberAndUnit, "12.3 mm"},
        TextCase{"FootCandle", LightText, 10763.91F, UnitCode::FootCandle, NumberAndUnit, "1000.00 fc"},
        TextCase{"WattsPerSquareMetre", LightText, 126.7F, UnitCode::WattsPerSquareMetre, NumberAndUnit, "1.00 W/M2"},
        TextCase{"Lux", LightText, 1234.5F, UnitCode::Lux, NumberAndUnit, "1234.5 lux"},
        TextCase{"MissingLight", LightText, kNoValue, UnitCode::FootCandle, Number, "--.-"}),
    CaseName());

TEST(WholeNumberTexts, HumidityAndUVIndex)
{
    EXPECT_EQ(HumidityText(45), "45");
    EXPECT_EQ(HumidityText(kNoValueInt), "--");
    EXPECT_EQ(UVIndexText(98), "0");
    EXPECT_EQ(UVIndexText(6778), "15");
    EXPECT_EQ(UVIndexText(kNoValueInt), "--");
}

struct TimeOfDayCase {
    int hour, minute;
    TimeFormat format;
    const char* expected;

    friend void PrintTo(const TimeOfDayCase& c, std::ostream* out)
    {
        *out << c.hour << " h " << c.minute << " min" << (c.format == TimeFormat::TwelveHour ? " 12-hour clock" : "");
    }
};

class TimeOfDayTexts : public testing::TestWithParam<TimeOfDayCase> { };

TEST_P(TimeOfDayTexts, Format)
{
    const TimeOfDayCase& c = GetParam();
    EXPECT_EQ(TimeOfDayText(c.hour, c.minute, c.format), QString::fromLatin1(c.expected));
}

constexpr auto k12 = TimeFormat::TwelveHour;
constexpr auto k24 = TimeFormat::TwentyFourHour;

INSTANTIATE_TEST_SUITE_P(Times, TimeOfDayTexts,
                         testing::Values(TimeOfDayCase{0, 5, k12, "12 : 05 AM"},
                                         TimeOfDayCase{11, 0, k12, "11 : 00 AM"},
                                         TimeOfDayCase{12, 30, k12, "12 : 30 PM"},
                                         TimeOfDayCase{13, 0, k12, "01 : 00 PM"},
                                         TimeOfDayCase{23, 59, k12, "11 : 59 PM"}, TimeOfDayCase{9, 7, k24, "09 : 07"},
                                         TimeOfDayCase{23, 59, k24, "23 : 59"}, TimeOfDayCase{25, 0, k24, "------"},
                                         TimeOfDayCase{10, 61, k12, "------"}, TimeOfDayCase{-1, 0, k24, "------"}));

TEST(DateTimeTexts, LocalDateAndConsoleClock)
{
    const QString date = QLocale::system().toString(QDate(2024, 3, 5), QLocale::ShortFormat);
    EXPECT_EQ(DateTimeText(*OleDate::FromParts(2024, 3, 5, 14, 5), k24), date + " 14:05");
    EXPECT_EQ(DateTimeText(*OleDate::FromParts(2024, 3, 5, 14, 5), k12), date + " 02:05 PM");
    EXPECT_EQ(DateTimeText(*OleDate::FromParts(2024, 3, 5, 0, 30), k12), date + " 12:30 AM");
    EXPECT_EQ(DateTimeText(kNoDate, k24), "------------");
    EXPECT_EQ(DateTimeText(1e9, k24), "------------");
}

TEST(DateTimeTexts, ClockFormatComesFromSettingsByte14)
{
    StationData block;
    block.SetRawSetting(0x14, 0xFE);
    EXPECT_EQ(ConsoleTimeFormat(block), TimeFormat::TwentyFourHour);
    block.SetRawSetting(0x14, 0x01);
    EXPECT_EQ(ConsoleTimeFormat(block), TimeFormat::TwelveHour);
}

} // namespace
