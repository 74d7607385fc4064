#include "EnglishTexts.h"
#include "RecordingJobs.h"
#include "ScriptedBoxes.h"

#include "display/CMAXMINDAY.h"
#include "resources/ControlId.h"
#include "station/Units.h"

#include <utility>

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kInTempMax = 1238, kInTempMaxTime = 1274, kInTempMin = 1248;
constexpr int kInHumiMin = 1271, kAbsPressureMax = 1242, kLightMax = 1246, kUVIMax = 1247, kUVIMaxTime = 1283;
constexpr int kWindChillMin = 1268, kWindChillMinTime = 1289;

class DailyMaxMin : public testing::Test {
protected:
    QString Field(int id) const { return FindControl<QLineEdit>(&dialog, id)->text(); }
    QPushButton* ClearButton() const { return FindControl<QPushButton>(&dialog, CMAXMINDAY::kClear); }

    void Open(const StationData& block)
    {
        dialog.hide();
        dialog.SetStationData(block);
        dialog.show();
    }

    ScriptedBoxes boxes;
    RecordingJobs jobs;
    CMAXMINDAY dialog{boxes, jobs, EnglishTexts()};
};

TEST_F(DailyMaxMin, ValuesInBothUnitSystems)
{
    StationData block;
    block.DayMax.InTemp = 21.5F;
    block.DayMin.InTemp = 18.0F;
    block.DayMin.InHumi = 41;
    block.DayMax.AbsPressure = 1000.0F;
    block.DayMax.Light = 1000.0F;
    block.DayMax.UVI = 3;
    block.DayMin.WindChill = 2.0F;
    block.Params.LightUnit = UnitCode::Lux;
    Open(block);
    EXPECT_EQ(Field(kInTempMax), QStringLiteral("21.5 °C"));
    EXPECT_EQ(Field(kInTempMin), QStringLiteral("18.0 °C"));
    EXPECT_EQ(Field(kInHumiMin), QStringLiteral("41 %"));
    EXPECT_EQ(Field(kAbsPressureMax), QStringLiteral("1000.0 hpa"));
    EXPECT_EQ(Field(kLightMax), QStringLiteral("1000.0 lux"));
    EXPECT_EQ(Field(kUVIMax), QStringLiteral("3"));
    EXPECT_EQ(Field(kWindChillMin), QStringLiteral("2.0 °C"));

    block.Params.InTempUnit = UnitCode::Fahrenheit;
    block.Params.PressureUnit = UnitCode::InchOfMercury;
    block.Params.LightUnit = UnitCode::FootCandle;
    Open(block);
    EXPECT_EQ(Field(kInTempMax), QStringLiteral("70.7 °F"));
    EXPECT_EQ(Field(kAbsPressureMax), QStringLiteral("29.53 inHg"));
    EXPECT_EQ(Field(kLightMax), QStringLiteral("92.90 fc"));
    EXPECT_EQ(Field(kWindChillMin), QStringLiteral("35.6 °F"));
}

TEST_F(DailyMaxMin, WithoutConsoleValuesShowTheirMissingTexts)
{
    Open(StationData{});
    EXPECT_EQ(Field(kInTempMax), QStringLiteral("--.- °C"));
    EXPECT_EQ(Field(kInHumiMin), QStringLiteral("-- %"));
    EXPECT_EQ(Field(kAbsPressureMax), QStringLiteral("--.- hpa"));
    EXPECT_EQ(Field(kUVIMax), QStringLiteral("--"));
}

struct TimeCase {
    int hour;
    int minute;
    const char* twentyFourHour;
    const char* twelveHour;
};

TEST_F(DailyMaxMin, TimesOfDayInBothClockFormats)
{
    const TimeCase cases[] = {
        {0, 5, "00 : 05", "12 : 05 AM"},  {11, 59, "11 : 59", "11 : 59 AM"}, {12, 30, "12 : 30", "12 : 30 PM"},
        {13, 7, "13 : 07", "01 : 07 PM"}, {25, 0, "------", "------"},       {10, 61, "------", "------"},
    };
    for (const TimeCase& time : cases) {
        StationData block;
        block.DayMaxTime[IdxInTemp] = {.When = kNoDate, .Hour = time.hour, .Minute = time.minute};
        block.DayMinTime[IdxWindChill] = {.When = kNoDate, .Hour = time.hour, .Minute = time.minute};
        Open(block);
        EXPECT_EQ(Field(kInTempMaxTime), QString::fromUtf8(time.twentyFourHour)) << time.hour << ':' << time.minute;
        EXPECT_EQ(Field(kWindChillMinTime), QString::fromUtf8(time.twentyFourHour));
        block.SetRawSetting(0x14, 0x01);
        Open(block);
        EXPECT_EQ(Field(kInTempMaxTime), QString::fromUtf8(time.twelveHour)) << time.hour << ':' << time.minute;
    }
}

TEST_F(DailyMaxMin, TheUVIndexTakesItsTimeFromTheIndexEntry)
{
    StationData block;
    block.DayMaxTime[IdxUVI] = {.When = kNoDate, .Hour = 9, .Minute = 15};
    block.DayMaxTime[IdxDayUVI] = {.When = kNoDate, .Hour = 14, .Minute = 45};
    Open(block);
    EXPECT_EQ(Field(kUVIMaxTime), QStringLiteral("14 : 45"));
}

TEST_F(DailyMaxMin, TextsAndTheCaptionInTheInterfaceLanguage)
{
    InterfaceTexts german;
    ASSERT_TRUE(german.Load(1031));
    EXPECT_EQ(CMAXMINDAY(boxes, jobs, EnglishTexts()).windowTitle(), QStringLiteral("MAX/MIN DAY"));
    EXPECT_EQ(CMAXMINDAY(boxes, jobs, german).windowTitle(), QStringLiteral("TAGES-MAX/MIN"));
    EXPECT_EQ(FindControl<QGroupBox>(&dialog, 1294)->title(), QStringLiteral("Indoor Humidity"));
    EXPECT_EQ(FindControl<QLabel>(&dialog, 1253)->text(), QStringLiteral("Max :"));
    EXPECT_EQ(FindControl<QLabel>(&dialog, 1267)->text(), QStringLiteral("Min :"));
    EXPECT_EQ(FindControl<QGroupBox>(&dialog, 1302)->findChildren<QLineEdit*>().size(), 2);
    EXPECT_EQ(FindControl<QGroupBox>(&dialog, 1301)->findChildren<QLineEdit*>().size(), 2);
}

TEST_F(DailyMaxMin, ClearAsksThenStartsTheDailyClear)
{
    Open(StationData{});
    boxes.Answer(BoxResult::Cancel);
    ClearButton()->click();
    EXPECT_TRUE(jobs.Jobs().empty());
    EXPECT_TRUE(ClearButton()->isEnabled());

    boxes.Answer(BoxResult::Ok);
    ClearButton()->click();
    ASSERT_EQ(boxes.Shown().size(), 2);
    EXPECT_EQ(boxes.Shown().back().text, QStringLiteral("Are you sure to clear the Max/Min Day?"));
    EXPECT_EQ(boxes.Shown().back().defaultButton, BoxResult::Cancel);
    ASSERT_EQ(jobs.Jobs().size(), 1U);
    EXPECT_EQ(jobs.Jobs().front().kind, JobKind::ClearDayMaxMin);
    EXPECT_FALSE(ClearButton()->isEnabled());
}

} // namespace
