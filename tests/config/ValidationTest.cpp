#include "AlarmConsole.h"
#include "EnglishTexts.h"
#include "RecordingJobs.h"
#include "ScriptedBoxes.h"

#include "config/CAlarm.h"
#include "config/CSetting.h"
#include "config/DialogControls.h"
#include "settings/PasswordVault.h"
#include "config/UploadInt.h"
#include "display/CalRain.h"
#include "resources/ControlId.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <ostream>

namespace {

// Totals as a console delivers them: every box shows a number.
StationData RainTotalsRead()
{
    StationData block;
    for (float WeatherRecord::*total : {&WeatherRecord::RainDay, &WeatherRecord::RainWeek, &WeatherRecord::RainMonth,
                                        &WeatherRecord::RainYear, &WeatherRecord::RainTotals})
        block.Current.*total = 0.0F;
    return block;
}

enum class Field { Interval, DayRainfall, UploadPort, IndoorTemperatureHigh, OutdoorHumidityHigh };

struct ValidationCase {
    Field field;
    const char* typed;
    const char* held; // what the box holds after the typing
    const char* said; // the first box Save shows; nothing for a field checked as typed only

    friend void PrintTo(const ValidationCase& c, std::ostream* out) { *out << c.typed << " -> " << c.said; }
};

// Each case types into one field of a fresh dialog, as the user would, and
// then saves, leaving the confirmation at its default (Cancel).
class Validation : public testing::TestWithParam<ValidationCase> {
protected:
    std::unique_ptr<QDialog> Open(Field field)
    {
        switch (field) {
        case Field::Interval: return std::make_unique<CSetting>(StationData(), m_boxes, m_jobs, EnglishTexts());
        case Field::DayRainfall: {
            auto dialog = std::make_unique<CalRain>(m_boxes, m_jobs, EnglishTexts());
            dialog->SetStationData(RainTotalsRead());
            return dialog;
        }
        case Field::UploadPort:
            return std::make_unique<UploadInt>(m_folder.filePath(QStringLiteral("Main.ini")), m_vault, m_boxes,
                                               EnglishTexts());
        case Field::IndoorTemperatureHigh:
        case Field::OutdoorHumidityHigh:
            return std::make_unique<CAlarm>(ConsoleWithAlarmLimits(), m_boxes, m_jobs, EnglishTexts());
        }
        return nullptr;
    }

    static int EditOf(Field field)
    {
        switch (field) {
        case Field::Interval: return CSetting::MinuteIntervalEdit;
        case Field::DayRainfall: return 1238;
        case Field::UploadPort: return 1239;
        case Field::IndoorTemperatureHigh: return CAlarm::InTempHighEdit;
        case Field::OutdoorHumidityHigh: return CAlarm::OutHumiHighEdit;
        }
        return 0;
    }

    QTemporaryDir m_folder;
    PasswordVault m_vault{m_folder.filePath(QStringLiteral("upload.key"))};
    ScriptedBoxes m_boxes;
    RecordingJobs m_jobs;
};

TEST_P(Validation, TypedEntryIsHeldOrRefusedWithAMessageNamingTheField)
{
    const ValidationCase& c = GetParam();
    const std::unique_ptr<QDialog> dialog = Open(c.field);
    auto* edit = FindControl<QLineEdit>(dialog.get(), EditOf(c.field));
    ASSERT_NE(edit, nullptr);
    edit->clear();
    QTest::keyClicks(edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(edit->text(), QString::fromUtf8(c.held));

    if (*c.said == '\0')
        return;
    const int save = c.field == Field::DayRainfall ? CalRain::kSave : kSaveButtonId;
    FindControl<QPushButton>(dialog.get(), save)->click();
    const QStringList shown = m_boxes.TakeTexts();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QString::fromUtf8(c.said));
    EXPECT_TRUE(m_jobs.Jobs().empty());
}

constexpr const char* kConfirm = "Do you want to save?";

INSTANTIATE_TEST_SUITE_P(
    Table, Validation,
    testing::Values(
        ValidationCase{Field::Interval, "abc-9999", "999", "INTERVAL  Range of values: 1 to 240"},
        ValidationCase{Field::Interval, "0", "0", "INTERVAL  Range of values: 1 to 240"},
        ValidationCase{Field::Interval, "15", "15", kConfirm},
        ValidationCase{Field::DayRainfall, "abc", "abc", "Day Rainfall  Range of values: 0.00 to 6000.00"},
        ValidationCase{Field::DayRainfall, "-1", "-1", "Day Rainfall  Range of values: 0.00 to 6000.00"},
        ValidationCase{Field::DayRainfall, "12.5", "12.5", kConfirm}, ValidationCase{Field::UploadPort, "0", "", ""},
        ValidationCase{Field::UploadPort, "65536", "6553", ""}, ValidationCase{Field::UploadPort, "x8080", "8080", ""},
        ValidationCase{Field::UploadPort, "65535", "65535", ""},
        ValidationCase{Field::IndoorTemperatureHigh, "5", "5",
                       "Indoor Temperature High (5) is below Indoor Temperature Low (10.0)."},
        ValidationCase{Field::IndoorTemperatureHigh, "10", "10", kConfirm},
        ValidationCase{Field::OutdoorHumidityHigh, "100", "100", "Outdoor Humidity High  Range of values: 1 to 99"}));

} // namespace
