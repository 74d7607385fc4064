#include "EnglishTexts.h"
#include "RecordingJobs.h"
#include "ScriptedBoxes.h"

#include "config/CSetting.h"
#include "resources/ControlId.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class SettingDialog : public testing::Test {
protected:
    SettingDialog()
    {
        console.TimeZone = 8;
        console.IntervalValue = 5;
        console.IntervalUnit = 0;
        console.RainSeasonStart = 4;
        console.LcdContrast = 27;
        console.RccOn = 1;
        console.LatitudeSouth = 1;
        console.SetRawSetting(0x11, 0x08 | 0x40);
        console.SetRawSetting(0x14, 0x02 | 0x20 | 0x40);
    }

    template <typename Control>
    Control* Find(const CSetting& dialog, int id)
    {
        auto* control = FindControl<Control>(&dialog, id);
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }

    void Save(const CSetting& dialog) { Find<QPushButton>(dialog, CSetting::SaveButton)->click(); }

    StationData console;
    ScriptedBoxes boxes;
    RecordingJobs jobs;
};

TEST_F(SettingDialog, OpensWithTheConsoleSettings)
{
    const CSetting dialog(console, boxes, jobs, EnglishTexts());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Setting"));
    EXPECT_EQ(Find<QComboBox>(dialog, CSetting::TimeZoneList)->currentText(), QStringLiteral("+8"));
    EXPECT_EQ(Find<QComboBox>(dialog, CSetting::RainSeasonList)->currentText(), QStringLiteral("April"));
    EXPECT_TRUE(Find<QRadioButton>(dialog, CSetting::MinutesButton)->isChecked());
    EXPECT_EQ(Find<QLineEdit>(dialog, CSetting::MinuteIntervalEdit)->text(), QStringLiteral("5"));
    EXPECT_TRUE(Find<QComboBox>(dialog, CSetting::SecondIntervalList)->isHidden());
    EXPECT_EQ(Find<QLabel>(dialog, CSetting::IntervalUnitLabel)->text(), QStringLiteral("Minute"));
    // Offered nowhere, but kept.
    for (const int hidden : {CSetting::LcdContrastList, CSetting::RccBox, CSetting::RccState, CSetting::LatitudeList,
                             CSetting::LongitudeList, CSetting::TimeZoneText})
        EXPECT_TRUE(Find<QWidget>(dialog, hidden)->isHidden()) << hidden;
    EXPECT_FALSE(Find<QLineEdit>(dialog, CSetting::TimeZoneText)->isEnabled());
    EXPECT_EQ(Find<QComboBox>(dialog, CSetting::LcdContrastList)->currentText(), QStringLiteral("5"));
}

TEST_F(SettingDialog, IntervalUnitSwitchesBetweenEditAndList)
{
    const CSetting dialog(console, boxes, jobs, EnglishTexts());
    Find<QRadioButton>(dialog, CSetting::SecondsButton)->click();
    EXPECT_FALSE(Find<QComboBox>(dialog, CSetting::SecondIntervalList)->isHidden());
    EXPECT_TRUE(Find<QLineEdit>(dialog, CSetting::MinuteIntervalEdit)->isHidden());
    EXPECT_EQ(Find<QLabel>(dialog, CSetting::IntervalUnitLabel)->text(), QStringLiteral("second"));
    Find<QRadioButton>(dialog, CSetting::MinutesButton)->click();
    EXPECT_TRUE(Find<QComboBox>(dialog, CSetting::SecondIntervalList)->isHidden());
    EXPECT_EQ(Find<QLabel>(dialog, CSetting::IntervalUnitLabel)->text(), QStringLiteral("Minute"));
}

TEST_F(SettingDialog, SwitchTextsFollowTheirBoxes)
{
    console.KeyToneOn = 1;
    const CSetting dialog(console, boxes, jobs, EnglishTexts());
    EXPECT_EQ(Find<QLabel>(dialog, CSetting::KeyToneState)->text(), QStringLiteral("on"));
    EXPECT_EQ(Find<QLabel>(dialog, CSetting::DstState)->text(), QStringLiteral("off"));
    Find<QCheckBox>(dialog, CSetting::KeyToneBox)->click();
    Find<QCheckBox>(dialog, CSetting::DstBox)->click();
    EXPECT_EQ(Find<QLabel>(dialog, CSetting::KeyToneState)->text(), QStringLiteral("off"));
    EXPECT_EQ(Find<QLabel>(dialog, CSetting::DstState)->text(), QStringLiteral("on"));
}

TEST_F(SettingDialog, IntervalOutOfRangeWarnsAndSendsNothing)
{
    for (const char* typed : {"0", "241", ""}) {
        const CSetting dialog(console, boxes, jobs, EnglishTexts());
        Find<QLineEdit>(dialog, CSetting::MinuteIntervalEdit)->setText(QString::fromLatin1(typed));
        boxes.Answer(BoxResult::Ok);
        Save(dialog);
        ASSERT_FALSE(boxes.Shown().empty());
        const MessageBoxRequest warning = boxes.Shown().back();
        EXPECT_EQ(warning.text, QStringLiteral("INTERVAL  Range of values: 1 to 240")) << typed;
        EXPECT_EQ(warning.icon, BoxIcon::Warning);
    }
    EXPECT_TRUE(jobs.Jobs().empty());
}

TEST_F(SettingDialog, CancelledConfirmationSendsNothing)
{
    const CSetting dialog(console, boxes, jobs, EnglishTexts());
    boxes.Answer(BoxResult::Cancel);
    Save(dialog);
    ASSERT_EQ(boxes.Shown().size(), 1U);
    const MessageBoxRequest question = boxes.Shown().front();
    EXPECT_EQ(question.text, QStringLiteral("Do you want to save?"));
    EXPECT_EQ(question.buttons, BoxButtons::OkCancel);
    EXPECT_EQ(question.defaultButton, BoxResult::Cancel);
    EXPECT_EQ(question.icon, BoxIcon::Warning);
    EXPECT_TRUE(jobs.Jobs().empty());
}

TEST_F(SettingDialog, SaveHandsThePreparedCopyToTheSettingsJob)
{
    const CSetting dialog(console, boxes, jobs, EnglishTexts());
    Find<QComboBox>(dialog, CSetting::TimeZoneList)->setCurrentIndex(0);
    Find<QComboBox>(dialog, CSetting::PressureUnitList)->setCurrentIndex(2); // mmhg
    Find<QRadioButton>(dialog, CSetting::SecondsButton)->click();
    Find<QComboBox>(dialog, CSetting::SecondIntervalList)->setCurrentIndex(2); // 48 s
    boxes.Answer(BoxResult::Ok);
    Save(dialog);

    ASSERT_EQ(jobs.Jobs().size(), 1U);
    EXPECT_EQ(jobs.Jobs()[0].kind, JobKind::WriteSettings);
    const StationData& sent = jobs.Jobs()[0].block;
    EXPECT_EQ(sent.TimeZone, -12);
    EXPECT_EQ(sent.IntervalValue, 48);
    EXPECT_EQ(sent.IntervalUnit, 1);
    EXPECT_EQ(sent.IntervalChanged, 1);
    EXPECT_EQ(sent.RawSetting(0x10) & 0xE0, 0x80);
    // The settings the dialog does not offer go back as they came.
    EXPECT_EQ(sent.LcdContrast, 27);
    EXPECT_EQ(sent.RccOn, 1);
    EXPECT_EQ(sent.LatitudeSouth, 1);
    EXPECT_EQ(sent.RawSetting(0x11), 0x08 | 0x40);
    EXPECT_EQ(sent.RawSetting(0x14), 0x02 | 0x20 | 0x40);

    // A second Save sends again, from the controls as they are now.
    boxes.Answer(BoxResult::Ok);
    Save(dialog);
    EXPECT_EQ(jobs.Jobs().size(), 2U);
}

} // namespace
