#include "ReportFixture.h"

#include "ScriptedBoxes.h"

#include "reports/ReportRender.h"
#include "reports/windows/ReportsWindow.h"
#include "texts/TextId.h"
#include "store/CRecordStore.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A data folder whose database holds two whole days of March 2026.
class ReportsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_texts.Load(QStringLiteral("English")));
        CRecordStore store(m_boxes);
        ASSERT_EQ(store.Open(m_folder.filePath(QStringLiteral("Tallowfen.db"))), 0);
        m_records = Readings(At(2026, 3, 1), At(2026, 3, 3), 60, 4.0F);
        ASSERT_EQ(store.BeginTransaction(), 0);
        std::vector<StoredRecordRef> rows;
        for (const WeatherRecord& record : m_records) {
            ASSERT_EQ(store.AppendRecord(record), 0);
            rows.push_back({store.LastAppendedRowId(), record.Time});
        }
        ASSERT_EQ(store.FillDailySummaries(rows), 0);
        ASSERT_EQ(store.CommitTransaction(), 0);
    }

    ReportsWindow::Services Services() { return {m_texts, m_boxes, m_folder.path()}; }

    QTemporaryDir m_folder;
    ScriptedBoxes m_boxes;
    InterfaceTexts m_texts;
    std::vector<WeatherRecord> m_records;
};

} // namespace

TEST_F(ReportsWindowTest, ShowsTheChosenReportAndSavesItsText)
{
    ReportsWindow window(Services());
    window.Show({ReportRequest::Kind::Month, 2026, 3});
    const ClimateArchive archive = ArchiveOf(m_records, MetricOptions());
    EXPECT_EQ(window.Text(), ReportText(archive, {ReportRequest::Kind::Month, 2026, 3}));

    window.findChild<QComboBox*>(QStringLiteral("kind"))->setCurrentIndex(2);
    EXPECT_TRUE(window.Text().contains(QStringLiteral("RECORDS OF THE ARCHIVE")));

    const QString path = m_folder.filePath(QStringLiteral("records.txt"));
    ASSERT_TRUE(window.SaveTo(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), window.Text());

    EXPECT_FALSE(window.SaveTo(m_folder.filePath(QStringLiteral("missing/records.txt"))));
    const QStringList told = m_boxes.TakeTexts();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().startsWith(QStringLiteral("The report could not be written to")));
}

TEST_F(ReportsWindowTest, AFolderWithoutHistorySaysSoAndStaysEmpty)
{
    QTemporaryDir empty;
    ReportsWindow window({m_texts, m_boxes, empty.path()});
    EXPECT_EQ(window.Text(), m_texts.Text(TextId::ReportNoHistory));
    EXPECT_TRUE(QDir(empty.path()).isEmpty());
}
