#include "EnglishTexts.h"
#include "RecordingJobs.h"
#include "ScriptedBoxes.h"

#include "display/CalRain.h"
#include "link/ConsoleWriter.h"
#include "link/StationLink.h"
#include "resources/ControlId.h"
#include "station/Units.h"
#include "tools/simulator/ConsoleSimulator.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

constexpr int kDay = 1238, kWeek = 1239, kMonth = 1240, kYear = 1241, kTotal = 1242;
constexpr int kEdits[] = {kDay, kWeek, kMonth, kYear, kTotal};

class RainTotals : public testing::Test {
protected:
    QLineEdit* Edit(int id) const { return FindControl<QLineEdit>(&dialog, id); }
    void Type(int id, const QString& text) const { Edit(id)->setText(text); }
    void Save() const { FindControl<QPushButton>(&dialog, CalRain::kSave)->click(); }

    static StationData WithUnit(int rainUnit)
    {
        StationData block;
        block.Params.RainUnit = rainUnit;
        return block;
    }

    ScriptedBoxes boxes;
    RecordingJobs jobs;
    CalRain dialog{boxes, jobs, EnglishTexts()};
};

TEST_F(RainTotals, TotalsShownInTheRainUnit)
{
    StationData block = WithUnit(UnitCode::Millimetre);
    block.Current.RainDay = 12.3F;
    block.Current.RainTotals = 1234.5F;
    dialog.SetStationData(block);
    EXPECT_EQ(Edit(kDay)->text(), QStringLiteral("12.3"));
    EXPECT_EQ(Edit(kTotal)->text(), QStringLiteral("1234.5"));
    EXPECT_EQ(Edit(kWeek)->text(), QStringLiteral("--.-"));
    EXPECT_EQ(FindControl<QLabel>(&dialog, 1318)->text(), QStringLiteral("mm"));

    block.Params.RainUnit = UnitCode::Inch;
    block.Current.RainDay = 25.4F;
    dialog.SetStationData(block);
    EXPECT_EQ(Edit(kDay)->text(), QStringLiteral("1.00"));
    EXPECT_EQ(FindControl<QLabel>(&dialog, 1326)->text(), QStringLiteral("inch"));

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Calibration"));
    EXPECT_EQ(FindControl<QLabel>(&dialog, 1325)->text(), QStringLiteral("Total Rainfall"));
}

TEST_F(RainTotals, SavedTotalsAreTenthsOfAMillimetre)
{
    struct Case {
        int unit;
        const char* typed;
        float stored;
    };
    const Case cases[] = {
        {UnitCode::Millimetre, "12.3", 123.0F}, {UnitCode::Millimetre, "6000", 60000.0F},
        {UnitCode::Inch, "1.00", 254.0F},       {UnitCode::Inch, "236.22", 59999.9F},
        {UnitCode::Millimetre, "", 0.0F},       {UnitCode::Millimetre, "--.-", 0.0F},
    };
    for (const Case& c : cases) {
        jobs.Clear();
        dialog.SetStationData(WithUnit(c.unit));
        for (const int edit : kEdits)
            Type(edit, QStringLiteral("0"));
        Type(kDay, QString::fromUtf8(c.typed));
        boxes.Answer(BoxResult::Ok); // "Do you want to save?"
        Save();
        ASSERT_EQ(jobs.Jobs().size(), 1U) << c.typed;
        EXPECT_EQ(jobs.Jobs().front().kind, JobKind::WriteRainTotals);
        EXPECT_NEAR(jobs.Jobs().front().block.Current.RainDay, c.stored, 0.05F) << c.typed;
        EXPECT_EQ(jobs.Jobs().front().block.Current.RainWeek, 0.0F);
    }
}

TEST_F(RainTotals, ValuesOutsideTheLimitsGetTheRangeMessageAndNoJob)
{
    struct Case {
        int unit;
        int edit;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {UnitCode::Millimetre, kDay, "6000.1", "Day Rainfall  Range of values: 0.00 to 6000.00"},
        {UnitCode::Millimetre, kTotal, "-0.1", "Total Rainfall  Range of values: 0.00 to 6000.00"},
        {UnitCode::Inch, kMonth, "236.23", "Month Rainfall  Range of values: 0.00 to 236.22"},
        {UnitCode::Millimetre, kWeek, "abc", "Week Rainfall  Range of values: 0.00 to 6000.00"},
    };
    for (const Case& c : cases) {
        ScriptedBoxes seen;
        CalRain checked(seen, jobs, EnglishTexts());
        checked.SetStationData(WithUnit(c.unit));
        FindControl<QLineEdit>(&checked, c.edit)->setText(QString::fromUtf8(c.typed));
        FindControl<QPushButton>(&checked, CalRain::kSave)->click();
        const auto shown = seen.Take();
        ASSERT_EQ(shown.size(), 1) << c.typed;
        EXPECT_EQ(shown.front().text, QString::fromUtf8(c.message));
        EXPECT_EQ(shown.front().buttons, BoxButtons::Ok);
        EXPECT_EQ(shown.front().icon, BoxIcon::Warning);
        EXPECT_EQ(shown.front().caption, QStringLiteral("Skyrill for WiFi"));
    }
    EXPECT_TRUE(jobs.Jobs().empty());
}

TEST_F(RainTotals, SaveConfirmsAndCancelSendsNothing)
{
    StationData block = WithUnit(UnitCode::Millimetre);
    block.SkipRainWrite = 1;
    dialog.SetStationData(block);
    boxes.Answer(BoxResult::Cancel);
    Save();
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_EQ(boxes.Shown().front().text, QStringLiteral("Do you want to save?"));
    EXPECT_EQ(boxes.Shown().front().buttons, BoxButtons::OkCancel);
    EXPECT_EQ(boxes.Shown().front().defaultButton, BoxResult::Cancel);
    EXPECT_TRUE(jobs.Jobs().empty());

    // Each confirmed Save starts a job of its own, with the skip flag cleared.
    boxes.Answer(BoxResult::Ok);
    boxes.Answer(BoxResult::Ok);
    Save();
    Save();
    ASSERT_EQ(jobs.Jobs().size(), 2U);
    EXPECT_EQ(jobs.Jobs().front().block.SkipRainWrite, 0);
}

// Runs the rain write at once, on the test's thread, against a simulated console.
class ConsoleRainWriter : public JobStarter {
public:
    explicit ConsoleRainWriter(StationLink& link) : m_writer(link) { }

    void StartJob(JobKind kind, const StationData& block) override
    {
        ASSERT_EQ(kind, JobKind::WriteRainTotals);
        written = m_writer.WriteRainTotals(block);
    }

    bool written = false;

private:
    ConsoleWriter m_writer;
};

TEST(RainTotalsOnTheConsole, ASavedCorrectionReachesTheConsoleMemory)
{
    ConsoleSimulator console({.tcpPort = 0, .discoveryPort = 0});
    ASSERT_TRUE(console.Start());
    StationLink link(LinkOptions{.consolePort = console.TcpPort(), .receiveTimeout = std::chrono::seconds(4)});
    link.Directory().SetCurrentAddress(QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(link.ConnectStation());

    ScriptedBoxes boxes;
    ConsoleRainWriter writer(link);
    CalRain dialog(boxes, writer, EnglishTexts());
    StationData noConsole; // every total without value: the boxes show "--.-"
    dialog.SetStationData(noConsole);
    FindControl<QLineEdit>(&dialog, kDay)->setText(QStringLiteral("12.3"));
    FindControl<QLineEdit>(&dialog, kYear)->setText(QStringLiteral("456.7"));
    boxes.Answer(BoxResult::Ok); // "Do you want to save?"
    FindControl<QPushButton>(&dialog, CalRain::kSave)->click();
    link.Connection().CloseConnection();

    ASSERT_TRUE(writer.written);
    // Day, week, month, year and total as 16-bit words of tenths, low byte first.
    const std::vector<std::uint8_t> totals = console.ReadMemory(0x44, 10);
    EXPECT_EQ(totals, (std::vector<std::uint8_t>{123, 0, 0, 0, 0, 0, 0xD7, 0x11, 0, 0}));
}

} // namespace
