#include "AlarmConsole.h"
#include "CaseName.h"

#include "config/AlarmLimits.h"
#include "config/CAlarm.h"
#include "station/AlarmChanges.h"
#include "station/EntryNumber.h"
#include "station/NoValue.h"
#include "station/Units.h"
#include "station/ValueText.h"

#include <gtest/gtest.h>

namespace {

StationData InUnits(int temperature, int pressure, int wind, int rain, int light)
{
    StationData block = ConsoleWithAlarmLimits();
    block.Params.InTempUnit = temperature;
    block.Params.PressureUnit = pressure;
    block.Params.WindUnit = wind;
    block.Params.RainUnit = rain;
    block.Params.LightUnit = light;
    return block;
}

// The block the alarm job gets when the edits hold `entered`.
StationData Saved(const StationData& read, const LimitTexts& entered)
{
    AlarmChanges changes;
    changes.limits = ChangedAlarmLimits(AlarmLimitTexts(read), entered, read);
    return AlarmsToWrite(read, changes);
}

TEST(AlarmLimits, EditsShowTheLimitsInTheConsoleUnits)
{
    StationData block = InUnits(UnitCode::Fahrenheit, UnitCode::InchOfMercury, UnitCode::MilesPerHour, UnitCode::Inch,
                                UnitCode::FootCandle);
    block.AlarmLow.OutHumi = kNoValueInt;
    block.AlarmHigh.Gust = kNoValue;
    const LimitTexts texts = AlarmLimitTexts(block);
    EXPECT_EQ(texts.at(CAlarm::InHumiHighEdit), QStringLiteral("80"));
    EXPECT_EQ(texts.at(CAlarm::OutHumiLowEdit), QStringLiteral("--"));
    EXPECT_EQ(texts.at(CAlarm::InTempHighEdit), QStringLiteral("86.0"));
    EXPECT_EQ(texts.at(CAlarm::OutTempLowEdit), QStringLiteral("14.0"));
    EXPECT_EQ(texts.at(CAlarm::RelPressureHighEdit), QStringLiteral("30.71"));
    EXPECT_EQ(texts.at(CAlarm::WindHighEdit), QStringLiteral("22.4"));
    EXPECT_EQ(texts.at(CAlarm::GustHighEdit), QStringLiteral("--.-"));
    EXPECT_EQ(texts.at(CAlarm::RainDayHighEdit), QStringLiteral("1.97"));
    EXPECT_EQ(texts.at(CAlarm::LightHighEdit), QStringLiteral("4645.15"));
    EXPECT_EQ(texts.at(CAlarm::UVHighEdit), QStringLiteral("3"));

    EXPECT_EQ(AlarmUnitLabel(LimitKind::Temperature, block), QStringLiteral("°F"));
    EXPECT_EQ(AlarmUnitLabel(LimitKind::Pressure, block), QStringLiteral("inHg"));
    EXPECT_EQ(AlarmUnitLabel(LimitKind::Wind, block), QStringLiteral("mph"));
    EXPECT_EQ(AlarmUnitLabel(LimitKind::Humidity, block), QStringLiteral("%"));
}

TEST(AlarmLimits, EntriesInFahrenheitInchesAndMphAreStoredInConsoleTenths)
{
    StationData block = InUnits(UnitCode::Fahrenheit, UnitCode::InchOfMercury, UnitCode::MilesPerHour, UnitCode::Inch,
                                UnitCode::FootCandle);
    block.AlarmLow.AbsPressure = 1010.0F;
    LimitTexts texts = AlarmLimitTexts(block);
    texts[CAlarm::InHumiHighEdit] = QStringLiteral("55.7");       // whole percent
    texts[CAlarm::InTempHighEdit] = QStringLiteral("77");         // 25 °C
    texts[CAlarm::InTempLowEdit] = QStringLiteral("-40");         // -40 °C
    texts[CAlarm::RelPressureHighEdit] = QStringLiteral("29.92"); // 1013.2 hPa
    texts[CAlarm::AbsPressureHighEdit] = QStringLiteral("14.765");
    texts[CAlarm::WindHighEdit] = QStringLiteral("22.4");    // 10.0 m/s
    texts[CAlarm::RainDayHighEdit] = QStringLiteral("0.39"); // 9.9 mm
    texts[CAlarm::LightHighEdit] = QStringLiteral("100");    // 1076.4 lux
    const StationData sent = Saved(block, texts);
    EXPECT_EQ(sent.AlarmHigh.InHumi, 55);
    EXPECT_EQ(sent.AlarmHigh.InTemp, 250.0F);
    EXPECT_EQ(sent.AlarmLow.InTemp, -400.0F);
    EXPECT_EQ(sent.AlarmHigh.RelPressure, 10132.0F);
    EXPECT_EQ(sent.AlarmHigh.AbsPressure, 5000.0F);
    EXPECT_EQ(sent.AlarmHigh.Wind, 100.0F);
    EXPECT_EQ(sent.AlarmHigh.RainDay, 99.0F);
    EXPECT_EQ(sent.AlarmHigh.Light, 10764.0F);
    // Left as shown: as the console had them, not as the rounded text says.
    EXPECT_EQ(sent.AlarmLow.AbsPressure, 10100.0F); // shown as 29.83 inHg, which is 1010.16 hPa
    EXPECT_EQ(sent.AlarmHigh.RainRate, 200.0F);     // shown as 0.79 inch, which is 20.07 mm
}

TEST(AlarmLimits, TenthsAreRoundedNotTruncated)
{
    StationData block = ConsoleWithAlarmLimits();
    LimitTexts texts = AlarmLimitTexts(block);
    texts[CAlarm::InTempHighEdit] = QStringLiteral("2.3");
    texts[CAlarm::InTempLowEdit] = QStringLiteral("-2.3");
    texts[CAlarm::RelPressureHighEdit] = QStringLiteral("1013.3");
    texts[CAlarm::RainRateHighEdit] = QStringLiteral("0.7");
    const StationData sent = Saved(block, texts);
    EXPECT_EQ(sent.AlarmHigh.InTemp, 23.0F);
    EXPECT_EQ(sent.AlarmLow.InTemp, -23.0F);
    EXPECT_EQ(sent.AlarmHigh.RelPressure, 10133.0F);
    EXPECT_EQ(sent.AlarmHigh.RainRate, 7.0F);
}

// Wind shown as no value, so that every number typed is an edit.
StationData InBeaufortWithoutWind()
{
    StationData block = InUnits(0, 0, UnitCode::Beaufort, 0, 0);
    block.AlarmHigh.Wind = kNoValue;
    return block;
}

TEST(AlarmLimits, BeaufortAndUvIndexStoreTheLowerBoundOfTheirClass)
{
    const StationData block = InBeaufortWithoutWind();
    LimitTexts texts = AlarmLimitTexts(block);
    for (const auto& [entered, tenths] :
         {std::pair{"0", 0.0F}, {"1", 3.0F}, {"5", 79.0F}, {"11", 284.0F}, {"12", 326.0F}}) {
        texts[CAlarm::WindHighEdit] = QString::fromLatin1(entered);
        EXPECT_EQ(Saved(block, texts).AlarmHigh.Wind, tenths) << entered;
    }
    for (const auto& [entered, raw] :
         {std::pair{"0", 0.0F}, {"1", 99.0F}, {"7", 2734.0F}, {"14", 6276.0F}, {"15", 6778.0F}}) {
        texts[CAlarm::UVHighEdit] = QString::fromLatin1(entered);
        EXPECT_EQ(Saved(block, texts).AlarmHigh.UV, raw) << entered;
    }
}

TEST(AlarmLimits, BeaufortNumbersComeBackAsEntered)
{
    const StationData block = InBeaufortWithoutWind();
    LimitTexts texts = AlarmLimitTexts(block);
    for (int number = 0; number <= 12; ++number) {
        texts[CAlarm::WindHighEdit] = QString::number(number);
        // What the console keeps, read back as a speed, shows as the number entered.
        StationData reread = block;
        reread.AlarmHigh.Wind = Saved(block, texts).AlarmHigh.Wind / 10.0F;
        EXPECT_EQ(AlarmLimitTexts(reread).at(CAlarm::WindHighEdit), QString::number(number));
    }
}

struct RangeCase {
    const char* name;
    int units; // wind unit; temperature, pressure and rain follow below
    int editId;
    const char* entered;
    const char* bounds; // of the first group out of range; empty when the entries pass

    friend void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }
};

class AlarmRanges : public testing::TestWithParam<RangeCase> { };

TEST_P(AlarmRanges, FirstGroupOutOfRangeGivesItsBounds)
{
    const RangeCase& c = GetParam();
    const bool imperial = c.units == UnitCode::MilesPerHour;
    StationData block = imperial ? InUnits(UnitCode::Fahrenheit, UnitCode::InchOfMercury, c.units, UnitCode::Inch, 0)
                                 : InUnits(0, 0, c.units, 0, 0);
    LimitTexts texts = AlarmLimitTexts(block);
    texts[c.editId] = QString::fromLatin1(c.entered);
    const std::optional<AlarmRangeError> error = FirstAlarmRangeError(texts, block);
    const QString bounds = error ? error->lowest + QStringLiteral(" to ") + error->highest : QString();
    EXPECT_EQ(bounds, QString::fromLatin1(c.bounds));
}

constexpr int kMetric = UnitCode::MetresPerSecond;
constexpr int kImperial = UnitCode::MilesPerHour;
constexpr int kBft = UnitCode::Beaufort;

INSTANTIATE_TEST_SUITE_P(
    Cases, AlarmRanges,
    testing::Values(RangeCase{"AllInRange", kMetric, CAlarm::InHumiHighEdit, "80", ""},
                    RangeCase{"HumidityZero", kMetric, CAlarm::InHumiHighEdit, "0", "1 to 99"},
                    RangeCase{"HumidityHundred", kMetric, CAlarm::OutHumiLowEdit, "100", "1 to 99"},
                    RangeCase{"HumidityBounds", kMetric, CAlarm::OutHumiHighEdit, "99", ""},
                    RangeCase{"HumidityOne", kMetric, CAlarm::InHumiLowEdit, "1", ""},
                    RangeCase{"HumidityNotANumber", kMetric, CAlarm::InHumiLowEdit, "--", "1 to 99"},
                    RangeCase{"CelsiusAbove", kMetric, CAlarm::InTempHighEdit, "60.1", "-40 to 60"},
                    RangeCase{"CelsiusLowest", kMetric, CAlarm::InTempHighEdit, "-40", ""},
                    RangeCase{"MissingTemperatureCountsAsZero", kMetric, CAlarm::WindChillLowEdit, "--.-", ""},
                    RangeCase{"HeatIndexChecked", kMetric, CAlarm::HeatIndexHighEdit, "61", "-40 to 60"},
                    RangeCase{"FahrenheitHighest", kImperial, CAlarm::InTempHighEdit, "140", ""},
                    RangeCase{"FahrenheitLowest", kImperial, CAlarm::InTempLowEdit, "-40", ""},
                    RangeCase{"FahrenheitAbove", kImperial, CAlarm::OutTempHighEdit, "140.5", "-40 to 140"},
                    RangeCase{"InchesLowest", kImperial, CAlarm::RelPressureHighEdit, "14.765", ""},
                    RangeCase{"InchesBelow", kImperial, CAlarm::RelPressureLowEdit, "14.7", "14.765 to 32.483"},
                    RangeCase{"HectopascalBelow", kMetric, CAlarm::AbsPressureLowEdit, "499", "500 to 1100"},
                    RangeCase{"BeaufortTwelve", kBft, CAlarm::WindHighEdit, "12", ""},
                    RangeCase{"BeaufortThirteen", kBft, CAlarm::GustHighEdit, "13", "0 to 12"},
                    RangeCase{"MphAbove", kImperial, CAlarm::WindHighEdit, "113", "0 to 112"},
                    RangeCase{"InchesOfRainAbove", kImperial, CAlarm::RainDayHighEdit, "40", "0.00 to 39.73"},
                    RangeCase{"RainNegative", kMetric, CAlarm::RainRateHighEdit, "-1", "0.00 to 1000.00"},
                    RangeCase{"LightAbove", kMetric, CAlarm::LightHighEdit, "27871", "0 to 27870"},
                    RangeCase{"UvFifteen", kMetric, CAlarm::UVHighEdit, "15", ""},
                    RangeCase{"UvSixteen", kMetric, CAlarm::UVHighEdit, "16", "0 to 15"}),
    CaseName());

TEST(AlarmRanges, HumidityIsCheckedBeforeTemperature)
{
    const StationData block = ConsoleWithAlarmLimits();
    LimitTexts texts = AlarmLimitTexts(block);
    texts[CAlarm::InTempHighEdit] = QStringLiteral("99");
    texts[CAlarm::OutHumiLowEdit] = QStringLiteral("0");
    EXPECT_EQ(FirstAlarmRangeError(texts, block)->kind, LimitKind::Humidity);
}

TEST(EntryNumber, ReadsTheNumberTheTextStartsWith)
{
    EXPECT_EQ(LeadingNumber(QStringLiteral("12abc")), 12.0);
    EXPECT_EQ(LeadingNumber(QStringLiteral(" -1.5")), -1.5);
    EXPECT_EQ(LeadingNumber(QStringLiteral("1-")), 1.0);
    EXPECT_EQ(LeadingNumber(QStringLiteral("--.-")), 0.0);
    EXPECT_EQ(LeadingNumber(QStringLiteral(".5")), 0.5);
    EXPECT_EQ(LeadingNumber(QString()), 0.0);
    EXPECT_EQ(LeadingWholeNumber(QStringLiteral("55.7")), 55);
    EXPECT_EQ(LeadingWholeNumber(QStringLiteral("-3")), -3);
    EXPECT_EQ(LeadingWholeNumber(QStringLiteral("--")), 0);
    EXPECT_EQ(LeadingWholeNumber(QStringLiteral("99999999999")), 2147483647);
}

} // namespace
