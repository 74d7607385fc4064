#include "AlarmConsole.h"
#include "EnglishTexts.h"
#include "RecordingJobs.h"
#include "ScriptedBoxes.h"

#include "resources/ControlId.h"
#include "config/AlarmTimePicker.h"
#include "config/CAlarm.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using C = CAlarm;
constexpr int kHighColumn[] = {C::InHumiHighBox,   C::OutHumiHighBox,     C::InTempHighBox,     C::OutTempHighBox,
                               C::DewPointHighBox, C::RelPressureHighBox, C::AbsPressureHighBox};
constexpr int kLowColumn[] = {C::InHumiLowBox,   C::OutHumiLowBox,     C::InTempLowBox,     C::OutTempLowBox,
                              C::DewPointLowBox, C::RelPressureLowBox, C::AbsPressureLowBox};
constexpr int kSingleColumn[]
    = {C::TimeAlarmBox,    C::WindHighBox,  C::GustHighBox, C::RainDayHighBox,  C::RainRateHighBox,
       C::WindChillLowBox, C::LightHighBox, C::UVHighBox,   C::HeatIndexHighBox};

class AlarmDialog : public testing::Test {
protected:
    template <typename Control>
    static Control* Find(const CAlarm& dialog, int id)
    {
        auto* control = FindControl<Control>(&dialog, id);
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }
    static void Type(const CAlarm& dialog, int id, const QString& text) { Find<QLineEdit>(dialog, id)->setText(text); }
    void Save(const CAlarm& dialog) { Find<QPushButton>(dialog, CAlarm::SaveButton)->click(); }

    StationData console = ConsoleWithAlarmLimits();
    ScriptedBoxes boxes;
    RecordingJobs jobs;
};

TEST_F(AlarmDialog, OpensWithTheConsoleLimitsAndSwitches)
{
    console.Alarms.InTempHighOn = 1;
    console.Alarms.UVIHighOn = 1;
    console.AlarmTimeOn = 1;
    console.Params.InTempUnit = 1;
    const CAlarm dialog(console, boxes, jobs, EnglishTexts());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Alarm"));
    EXPECT_EQ(Find<QCheckBox>(dialog, CAlarm::InHumiHighBox)->text(), QStringLiteral("Indoor Humidity"));
    EXPECT_TRUE(Find<QCheckBox>(dialog, CAlarm::InTempHighBox)->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(dialog, CAlarm::InTempLowBox)->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(dialog, CAlarm::TimeAlarmBox)->isChecked());
    EXPECT_EQ(Find<QLineEdit>(dialog, CAlarm::InTempHighEdit)->text(), QStringLiteral("86.0"));
    EXPECT_EQ(Find<QLabel>(dialog, CAlarm::InTempHighUnit)->text(), QStringLiteral("°F"));
    EXPECT_EQ(Find<QLabel>(dialog, CAlarm::RelPressureHighUnit)->text(), QStringLiteral("hpa"));
    EXPECT_EQ(Find<AlarmTimePicker>(dialog, CAlarm::AlarmTimeEdit)->AlarmTime(), QTime(7, 30));
    // Kept, but not offered.
    for (const int hidden : {C::LightHighBox, C::UVHighBox, C::LightHighEdit, C::UVHighEdit, C::LightHighUnit,
                             C::StormBox, C::FlashFloodBox})
        EXPECT_TRUE(Find<QWidget>(dialog, hidden)->isHidden()) << hidden;
    EXPECT_TRUE(Find<QCheckBox>(dialog, CAlarm::UVHighBox)->isChecked());
}

TEST_F(AlarmDialog, ColumnBoxesSetTheirSwitches)
{
    const CAlarm dialog(console, boxes, jobs, EnglishTexts());
    Find<QCheckBox>(dialog, CAlarm::HighColumnBox)->click();
    for (const int id : kHighColumn)
        EXPECT_TRUE(Find<QCheckBox>(dialog, id)->isChecked()) << id;
    for (const int id : kLowColumn)
        EXPECT_FALSE(Find<QCheckBox>(dialog, id)->isChecked()) << id;
    Find<QCheckBox>(dialog, CAlarm::HighColumnBox)->click();
    for (const int id : kHighColumn)
        EXPECT_FALSE(Find<QCheckBox>(dialog, id)->isChecked()) << id;

    Find<QCheckBox>(dialog, CAlarm::LowColumnBox)->click();
    for (const int id : kLowColumn)
        EXPECT_TRUE(Find<QCheckBox>(dialog, id)->isChecked()) << id;

    Find<QCheckBox>(dialog, CAlarm::SelectAllBox)->click();
    for (const int id : kSingleColumn)
        EXPECT_TRUE(Find<QCheckBox>(dialog, id)->isChecked()) << id;
    EXPECT_FALSE(Find<QCheckBox>(dialog, CAlarm::StormBox)->isChecked()); // storm: not in any column
}

TEST_F(AlarmDialog, EntryOutOfRangeWarnsWithoutCaptionAndSendsNothing)
{
    const CAlarm dialog(console, boxes, jobs, EnglishTexts());
    Type(dialog, CAlarm::InHumiLowEdit, QStringLiteral("0"));
    boxes.Answer(BoxResult::Ok);
    Save(dialog);
    ASSERT_EQ(boxes.Shown().size(), 1U);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Indoor Humidity Low  Range of values: 1 to 99"));
    EXPECT_EQ(boxes.Shown()[0].caption, QString());
    EXPECT_EQ(boxes.Shown()[0].icon, BoxIcon::Warning);
    EXPECT_TRUE(jobs.Jobs().empty());
}

TEST_F(AlarmDialog, SaveHandsTheLimitsInConsoleUnitsToTheAlarmJob)
{
    const CAlarm dialog(console, boxes, jobs, EnglishTexts());
    Find<QCheckBox>(dialog, CAlarm::InHumiLowBox)->click();
    Find<QCheckBox>(dialog, CAlarm::TimeAlarmBox)->click();
    Type(dialog, CAlarm::InTempHighEdit, QStringLiteral("25.3"));
    boxes.Answer(BoxResult::Cancel);
    Save(dialog);
    EXPECT_TRUE(jobs.Jobs().empty());
    EXPECT_EQ(boxes.Shown()[0].caption, QString());
    EXPECT_EQ(boxes.Shown()[0].defaultButton, BoxResult::Cancel);

    boxes.Answer(BoxResult::Ok);
    Save(dialog);
    ASSERT_EQ(jobs.Jobs().size(), 1U);
    EXPECT_EQ(jobs.Jobs()[0].kind, JobKind::WriteAlarms);
    const StationData& sent = jobs.Jobs()[0].block;
    EXPECT_EQ(sent.Alarms.InHumiLowOn, 1);
    EXPECT_EQ(sent.AlarmTimeOn, 1);
    EXPECT_EQ(sent.AlarmHigh.InTemp, 253.0F);
    EXPECT_EQ(sent.AlarmHigh.InHumi, 80);
    EXPECT_EQ(sent.AlarmHigh.RelPressure, 10400.0F);
    EXPECT_EQ(sent.AlarmHigh.UV, 1000.0F); // index 3 goes back as its lower bound
    EXPECT_EQ(sent.AlarmHour, 7);
    EXPECT_EQ(sent.AlarmMinute, 30);
}

TEST_F(AlarmDialog, ConsoleTimesThatAreNoTimeOfDay)
{
    struct Case {
        int hour, minute;
        std::optional<QTime> shown;
    };
    for (const Case& c : {Case{25, 0, std::nullopt}, Case{24, 10, std::nullopt}, Case{26, 15, QTime(0, 0)},
                          Case{5, 61, QTime(0, 0)}, Case{23, 59, QTime(23, 59)}}) {
        console.AlarmHour = c.hour;
        console.AlarmMinute = c.minute;
        const CAlarm dialog(console, boxes, jobs, EnglishTexts());
        auto* picker = Find<AlarmTimePicker>(dialog, CAlarm::AlarmTimeEdit);
        EXPECT_EQ(picker->AlarmTime(), c.shown) << c.hour << ":" << c.minute;

        // Left alone, the time goes back as the console holds it.
        boxes.Answer(BoxResult::Ok);
        Save(dialog);
        ASSERT_FALSE(jobs.Jobs().empty());
        EXPECT_EQ(jobs.Jobs().back().block.AlarmHour, c.hour);
        EXPECT_EQ(jobs.Jobs().back().block.AlarmMinute, c.minute);

        picker->SetAlarmTime(QTime(6, 45));
        boxes.Answer(BoxResult::Ok);
        Save(dialog);
        EXPECT_EQ(jobs.Jobs().back().block.AlarmHour, 6) << c.hour;
        EXPECT_EQ(jobs.Jobs().back().block.AlarmMinute, 45) << c.hour;
    }
}

TEST(AlarmTimePicker, ShowsDashesUntilTheUserSetsATime)
{
    AlarmTimePicker picker;
    picker.setDisplayFormat(QStringLiteral("HH:mm"));
    picker.SetAlarmTime(std::nullopt);
    EXPECT_EQ(picker.text(), QStringLiteral("--:--"));
    QTest::keyClick(&picker, Qt::Key_Up);
    ASSERT_TRUE(picker.AlarmTime());
    EXPECT_NE(picker.text(), QStringLiteral("--:--"));

    picker.SetAlarmTime(QTime(6, 45));
    EXPECT_EQ(picker.text(), QStringLiteral("06:45"));
}

} // namespace
