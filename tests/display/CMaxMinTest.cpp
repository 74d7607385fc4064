#include "EnglishTexts.h"
#include "RecordingJobs.h"
#include "ScriptedBoxes.h"

#include "display/CMaxMin.h"
#include "resources/ControlId.h"
#include "station/OleDate.h"
#include "station/Units.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Max value, max time, min value, min time of the all-time dialog, by quantity.
constexpr int kInTempMax = 1133, kInTempMaxTime = 1134, kInTempMin = 1135, kInTempMinTime = 1136;
constexpr int kOutHumiMax = 1129, kRelPressureMax = 1153, kRelPressureMin = 1155;
constexpr int kWindMax = 1157, kRainDayMax = 1167, kRainRateMax = 1175, kUVIMax = 1185, kLightMax = 1160;
constexpr int kWindChillMin = 1147, kWindChillMinTime = 1148;

class MaxMinRecords : public testing::Test {
protected:
    QString Field(int id) const { return FindControl<QLineEdit>(&dialog, id)->text(); }
    QPushButton* ClearButton() const { return FindControl<QPushButton>(&dialog, CMaxMin::kClear); }

    void Open(const StationData& block)
    {
        dialog.SetStationData(block);
        dialog.show();
    }

    ScriptedBoxes boxes;
    RecordingJobs jobs;
    CMaxMin dialog{boxes, jobs, EnglishTexts()};
};

StationData SampleRecords(int temperatureUnit, int pressureUnit, int rainUnit)
{
    StationData block;
    block.Params.InTempUnit = temperatureUnit;
    block.Params.PressureUnit = pressureUnit;
    block.Params.RainUnit = rainUnit;
    block.Params.WindUnit = UnitCode::KilometresPerHour;
    block.Params.LightUnit = UnitCode::Lux;
    block.MaxRecord.InTemp = 25.0F;
    block.MinRecord.InTemp = -5.0F;
    block.MaxRecord.OutHumi = 97;
    block.MaxRecord.RelPressure = 1013.2F;
    block.MinRecord.RelPressure = 990.0F;
    block.MaxRecord.Wind = 10.0F;
    block.MaxRecord.RainDay = 25.4F;
    block.MaxRecord.RainRate = 12.7F;
    block.MaxRecord.UVI = 7;
    block.MaxRecord.Light = 54321.0F;
    block.MinRecord.WindChill = -12.5F;
    block.MaxRecordTime[IdxInTemp].When = *OleDate::FromParts(2025, 7, 14, 0, 5);
    block.MinRecordTime[IdxInTemp].When = *OleDate::FromParts(2025, 1, 20, 13, 7);
    return block;
}

TEST_F(MaxMinRecords, ValuesInMetricUnits)
{
    Open(SampleRecords(UnitCode::Celsius, UnitCode::Hectopascal, UnitCode::Millimetre));
    EXPECT_EQ(Field(kInTempMax), QStringLiteral("25.0 °C"));
    EXPECT_EQ(Field(kInTempMin), QStringLiteral("-5.0 °C"));
    EXPECT_EQ(Field(kOutHumiMax), QStringLiteral("97 %"));
    EXPECT_EQ(Field(kRelPressureMax), QStringLiteral("1013.2 hpa"));
    EXPECT_EQ(Field(kWindMax), QStringLiteral("36.0 km/h"));
    EXPECT_EQ(Field(kRainDayMax), QStringLiteral("25.4 mm"));
    EXPECT_EQ(Field(kRainRateMax), QStringLiteral("12.7 mm"));
    EXPECT_EQ(Field(kUVIMax), QStringLiteral("7"));
    EXPECT_EQ(Field(kLightMax), QStringLiteral("54321.0 lux"));
    EXPECT_EQ(Field(kWindChillMin), QStringLiteral("-12.5 °C"));
}

TEST_F(MaxMinRecords, ValuesInImperialUnitsWithTwoDecimalsForInches)
{
    Open(SampleRecords(UnitCode::Fahrenheit, UnitCode::InchOfMercury, UnitCode::Inch));
    EXPECT_EQ(Field(kInTempMax), QStringLiteral("77.0 °F"));
    EXPECT_EQ(Field(kInTempMin), QStringLiteral("23.0 °F"));
    EXPECT_EQ(Field(kRelPressureMax), QStringLiteral("29.92 inHg"));
    EXPECT_EQ(Field(kRelPressureMin), QStringLiteral("29.23 inHg"));
    EXPECT_EQ(Field(kRainDayMax), QStringLiteral("1.00 inch"));
    EXPECT_EQ(Field(kRainRateMax), QStringLiteral("0.50 inch"));
}

TEST_F(MaxMinRecords, WithoutConsoleEveryFieldShowsItsMissingText)
{
    StationData noConsole;
    noConsole.Params.PressureUnit = UnitCode::MillimetreOfMercury;
    // A time the console sent along with a missing value is not shown.
    noConsole.MaxRecordTime[IdxInTemp].When = *OleDate::FromParts(2025, 7, 14, 0, 5);
    Open(noConsole);
    EXPECT_EQ(Field(kInTempMax), QStringLiteral("--.- °C"));
    EXPECT_EQ(Field(kOutHumiMax), QStringLiteral("-- %"));
    EXPECT_EQ(Field(kRelPressureMin), QStringLiteral("--.- mmHg"));
    EXPECT_EQ(Field(kRainDayMax), QStringLiteral("--.- mm"));
    EXPECT_EQ(Field(kUVIMax), QStringLiteral("--"));
    EXPECT_EQ(Field(kInTempMaxTime), QStringLiteral("------------"));
    EXPECT_EQ(Field(kWindChillMinTime), QStringLiteral("------------"));
    EXPECT_EQ(dialog.Data().MaxRecordTime[IdxInTemp].When, kNoDate);
}

TEST_F(MaxMinRecords, TimesFollowTheConsoleClockFormat)
{
    StationData block = SampleRecords(UnitCode::Celsius, UnitCode::Hectopascal, UnitCode::Millimetre);
    Open(block);
    EXPECT_TRUE(Field(kInTempMaxTime).endsWith(QStringLiteral(" 00:05"))) << Field(kInTempMaxTime).toStdString();
    EXPECT_TRUE(Field(kInTempMinTime).endsWith(QStringLiteral(" 13:07"))) << Field(kInTempMinTime).toStdString();

    dialog.hide();
    block.SetRawSetting(0x14, 0x01);
    Open(block);
    EXPECT_TRUE(Field(kInTempMaxTime).endsWith(QStringLiteral(" 12:05 AM"))) << Field(kInTempMaxTime).toStdString();
    EXPECT_TRUE(Field(kInTempMinTime).endsWith(QStringLiteral(" 01:07 PM"))) << Field(kInTempMinTime).toStdString();
}

TEST_F(MaxMinRecords, GroupsShowOnlyTheSidesTheConsoleKeeps)
{
    Open(StationData{});
    // Wind chill has only a minimum; light, UV, wind, gust, rain and heat index only maxima.
    for (const int onlyMinimum : {1245, 1147, 1148})
        EXPECT_NE(FindControl<QWidget>(&dialog, onlyMinimum), nullptr) << onlyMinimum;
    const auto* windChill = FindControl<QGroupBox>(&dialog, 1164);
    EXPECT_EQ(windChill->findChildren<QLineEdit*>().size(), 2);
    for (const int onlyMaximum : {1178, 1183, 1184, 1186, 1204, 1205, 1206, 1207, 1208, 1181})
        EXPECT_EQ(FindControl<QGroupBox>(&dialog, onlyMaximum)->findChildren<QLineEdit*>().size(), 2) << onlyMaximum;
    EXPECT_EQ(FindControl<QGroupBox>(&dialog, 1161)->findChildren<QLineEdit*>().size(), 4);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Max/Min"));
    EXPECT_EQ(FindControl<QGroupBox>(&dialog, 1180)->title(), QStringLiteral("Relative Pressure"));
    EXPECT_EQ(FindControl<QLabel>(&dialog, 1234)->text(), QStringLiteral("Max:"));
    EXPECT_EQ(FindControl<QLabel>(&dialog, 1245)->text(), QStringLiteral("Min:"));
    EXPECT_EQ(ClearButton()->text(), QStringLiteral("Clear"));
    EXPECT_EQ(FindControl<QPushButton>(&dialog, CMaxMin::kExit)->text(), QStringLiteral("Exit"));
}

TEST_F(MaxMinRecords, ClearAskedAndCancelledChangesNothing)
{
    Open(SampleRecords(UnitCode::Celsius, UnitCode::Hectopascal, UnitCode::Millimetre));
    boxes.Answer(BoxResult::Cancel);
    ClearButton()->click();

    ASSERT_EQ(boxes.Shown().size(), 1);
    const MessageBoxRequest& asked = boxes.Shown().front();
    EXPECT_EQ(asked.text, QStringLiteral("Are you sure to clear the Max/Min?"));
    EXPECT_EQ(asked.caption, QStringLiteral("Skyrill for WiFi"));
    EXPECT_EQ(asked.icon, BoxIcon::Warning);
    EXPECT_EQ(asked.buttons, BoxButtons::OkCancel);
    EXPECT_EQ(asked.defaultButton, BoxResult::Cancel);
    EXPECT_TRUE(jobs.Jobs().empty());
    EXPECT_TRUE(ClearButton()->isEnabled());
}

TEST_F(MaxMinRecords, ClearConfirmedStartsTheResetOnceWithTheDialogsData)
{
    Open(SampleRecords(UnitCode::Celsius, UnitCode::Hectopascal, UnitCode::Millimetre));
    boxes.Answer(BoxResult::Ok);
    ClearButton()->click();

    ASSERT_EQ(jobs.Jobs().size(), 1U);
    EXPECT_EQ(jobs.Jobs().front().kind, JobKind::ResetMaxMin);
    EXPECT_EQ(jobs.Jobs().front().block.MaxRecord.InTemp, 25.0F);
    EXPECT_FALSE(ClearButton()->isEnabled());

    // Opened again, the dialog offers Clear once more.
    dialog.hide();
    Open(StationData{});
    EXPECT_TRUE(ClearButton()->isEnabled());
}

} // namespace
