#include "support/HistoryDatabase.h"
#include "RecordingJobs.h"
#include "support/EnterRange.h"
#include "support/WaitFor.h"

#include "texts/InterfaceLanguage.h"
#include "history/windows/History.h"
#include "history/windows/HistoryExportTask.h"
#include "history/windows/HistoryTableModel.h"
#include "resources/ControlId.h"
#include "station/OleDate.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

InterfaceTexts English()
{
    InterfaceTexts texts;
    EXPECT_TRUE(texts.Load(InterfaceLanguage::kEnglish));
    return texts;
}

class HistoryDialogTest : public testing::Test {
protected:
    HistoryDialogTest()
        : m_dialog({English(), m_database.Boxes(), m_jobs, [this] { ++m_resetRequests; }, m_database.DataDirectory()})
    {
        m_dialog.Prepare(m_block);
        m_dialog.show(); // laid out as on the screen (offscreen)
    }

    void Click(int id) { FindControl<QPushButton>(&m_dialog, id)->click(); }

    void Search(double from, double to)
    {
        EnterRange(&m_dialog, from, to);
        Click(History::SearchButton);
    }

    QString Cell(int row, int column) const
    {
        const auto& model = m_dialog.Model();
        return model.data(model.index(row, column)).toString();
    }

    QStringList ShownTexts()
    {
        QStringList texts;
        for (const MessageBoxRequest& box : m_database.Boxes().Take())
            texts.append(box.text);
        return texts;
    }

    void WaitForExport()
    {
        ASSERT_TRUE(WaitFor([this] { return m_dialog.RunningExport() == nullptr; }));
    }

    HistoryDatabase m_database;
    RecordingJobs m_jobs;
    int m_resetRequests = 0;
    StationData m_block;
    History m_dialog;
};

// Computed when first used: date-time helpers are not ready during static start-up.
double Start()
{
    return HistoryDatabase::At(2026, 12, 14, 7, 0, 0);
}
double End()
{
    return HistoryDatabase::At(2026, 12, 14, 8, 0, 0);
}

TEST_F(HistoryDialogTest, StartIsExcludedAndEndIncluded)
{
    m_database.Add({HistoryDatabase::RecordAt(Start(), 1),
                    HistoryDatabase::RecordAt(OleDate::AddSeconds(Start(), 1), 2), HistoryDatabase::RecordAt(End(), 3),
                    HistoryDatabase::RecordAt(OleDate::AddSeconds(End(), 1), 4)});
    Search(Start(), End());
    ASSERT_EQ(m_dialog.Model().rowCount(), 2);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(Cell(0, 1), QStringLiteral("12/14/26 07:00 AM"));
    EXPECT_EQ(Cell(1, 0), QStringLiteral("2"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("12/14/26 08:00 AM"));
    EXPECT_EQ(ShownTexts(), QStringList());
}

TEST_F(HistoryDialogTest, AnUnreadableDatabaseIsReportedAndListsNothing)
{
    QFile garbage(m_database.Path());
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    Search(HistoryDatabase::At(2026, 12, 14), HistoryDatabase::At(2026, 12, 15));
    EXPECT_EQ(m_dialog.Model().rowCount(), 0);
    EXPECT_EQ(m_database.Boxes().Take().size(), 1);
}

TEST_F(HistoryDialogTest, StartEqualToEndIsAnEmptyListWithoutError)
{
    m_database.Add({HistoryDatabase::RecordAt(Start(), 1)});
    Search(Start(), Start());
    EXPECT_EQ(m_dialog.Model().rowCount(), 0);
    EXPECT_EQ(ShownTexts(), QStringList());
}

TEST_F(HistoryDialogTest, EndBeforeStartIsTimeErrorAndEmptiesTheList)
{
    m_database.Add(HistoryDatabase::Minutes(OleDate::AddSeconds(Start(), 30), 5));
    Search(Start(), End());
    ASSERT_EQ(m_dialog.Model().rowCount(), 5);

    Search(Start(), OleDate::AddSeconds(Start(), -1));
    EXPECT_EQ(m_dialog.Model().rowCount(), 0);
    const auto boxes = m_database.Boxes().Take();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Time Error"));
    EXPECT_EQ(boxes[0].icon, BoxIcon::Error);
}

TEST_F(HistoryDialogTest, ASecondSearchReplacesTheRowsAndNumbersFromOne)
{
    m_database.Add(HistoryDatabase::Minutes(OleDate::AddSeconds(Start(), 30), 120));
    Search(Start(), End());
    ASSERT_EQ(m_dialog.Model().rowCount(), 60);
    EXPECT_EQ(FindControl<QLabel>(&m_dialog, History::RecordCount)->text(), QStringLiteral("60 records"));

    Search(End(), OleDate::AddSeconds(End(), 600));
    ASSERT_EQ(m_dialog.Model().rowCount(), 10);
    EXPECT_EQ(FindControl<QLabel>(&m_dialog, History::RecordCount)->text(), QStringLiteral("10 records"));
    EXPECT_EQ(Cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(Cell(0, 1), QStringLiteral("12/14/26 08:00 AM"));
    EXPECT_EQ(Cell(9, 0), QStringLiteral("10"));
}

TEST_F(HistoryDialogTest, HeadersFollowTheUnitsOfTheBlockItIsShownWith)
{
    m_block.Params.InTempUnit = 1;
    m_block.Params.PressureUnit = 1;
    m_block.Params.RainUnit = 1;
    m_dialog.Prepare(m_block);
    const auto header = [this](int column) { return m_dialog.Model().headerData(column, Qt::Horizontal).toString(); };
    EXPECT_EQ(header(5), QStringLiteral("Outdoor Temperature(°F)"));
    EXPECT_EQ(header(7), QStringLiteral("Relative Pressure(inHg)"));
    EXPECT_EQ(header(18), QStringLiteral("Total Rainfall(inch)"));

    m_database.Add({HistoryDatabase::RecordAt(OleDate::AddSeconds(Start(), 60), 200)});
    Search(Start(), End());
    EXPECT_EQ(Cell(0, 5), QStringLiteral("50.0")); // 10.0 °C
    EXPECT_EQ(Cell(0, 7), QStringLiteral("29.92"));
}

TEST_F(HistoryDialogTest, ClearDataAsksThenHandsOverAndDisablesBothClearButtons)
{
    m_database.Add(HistoryDatabase::Minutes(OleDate::AddSeconds(Start(), 30), 5));
    Search(Start(), End());

    Click(History::ClearDataButton); // the default answer is Cancel
    EXPECT_EQ(m_resetRequests, 0);
    EXPECT_EQ(m_dialog.Model().rowCount(), 5);
    EXPECT_EQ(ShownTexts(), QStringList{QStringLiteral("Are you sure to clear the history from database?")});

    m_database.Boxes().Answer(BoxResult::Ok);
    Click(History::ClearDataButton);
    EXPECT_EQ(m_resetRequests, 1);
    EXPECT_EQ(ShownTexts(),
              (QStringList{QStringLiteral("Are you sure to clear the history from database?"),
                           QStringLiteral("Successfully Deleted")}));
    EXPECT_EQ(m_dialog.Model().rowCount(), 0);
    EXPECT_FALSE(FindControl<QPushButton>(&m_dialog, History::ClearDataButton)->isEnabled());
    EXPECT_FALSE(FindControl<QPushButton>(&m_dialog, History::ClearMemoryButton)->isEnabled());

    m_dialog.Prepare(m_block);
    EXPECT_TRUE(FindControl<QPushButton>(&m_dialog, History::ClearDataButton)->isEnabled());
    EXPECT_TRUE(FindControl<QPushButton>(&m_dialog, History::ClearMemoryButton)->isEnabled());
}

TEST_F(HistoryDialogTest, ClearMemoryStartsTheJobOnlyWhenConfirmed)
{
    m_block.Params.WindUnit = 3;
    m_dialog.Prepare(m_block);
    Click(History::ClearMemoryButton);
    EXPECT_TRUE(m_jobs.Jobs().empty());

    m_database.Boxes().Answer(BoxResult::Ok);
    Click(History::ClearMemoryButton);
    EXPECT_EQ(m_jobs.Kinds(), std::vector<JobKind>{JobKind::ClearMemory});
    EXPECT_EQ(m_jobs.Jobs().back().block.Params.WindUnit, 3);
    const auto boxes = m_database.Boxes().Take();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].text, QStringLiteral("Are you sure to clear the Memory of the device?"));
    EXPECT_EQ(boxes[1].icon, BoxIcon::Warning);
    EXPECT_EQ(boxes[1].defaultButton, BoxResult::Cancel);
}

TEST_F(HistoryDialogTest, ListFollowsTheSizeAboveTheMinimum)
{
    EXPECT_EQ(m_dialog.minimumSize(), QSize(820, 500));
    m_dialog.resize(1000, 700);
    const auto* list = FindControl<QTableView>(&m_dialog, History::RecordList);
    EXPECT_EQ(list->geometry(), QRect(10, 90, 980, 600));
    m_dialog.resize(600, 300);
    EXPECT_EQ(m_dialog.size(), QSize(820, 500));
}

TEST_F(HistoryDialogTest, ExportWritesTheListedRowsAndSaysSo)
{
    m_database.Add(HistoryDatabase::Minutes(OleDate::AddSeconds(Start(), 30), 3));
    Search(Start(), End());
    const QString path = m_database.FilePath(QStringLiteral("listed.csv"));
    m_dialog.ExportTo(path);
    WaitForExport();
    EXPECT_EQ(ShownTexts(), QStringList{QStringLiteral("Export succeeded")});

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString text
        = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5); // header, three rows, and the empty rest after the last line end
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral(" 3\t 12/14/26 07:02 AM\t 1 M\t 21.5\t")));
}

TEST_F(HistoryDialogTest, FailedExportIsReportedAndLeavesNoFile)
{
    const QString path = m_database.FilePath(QStringLiteral("no-such-folder/listed.csv"));
    m_dialog.ExportTo(path);
    WaitForExport();
    const auto boxes = m_database.Boxes().Take();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].icon, BoxIcon::Error);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Failure")));
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
