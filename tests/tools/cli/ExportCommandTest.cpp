#include "support/HistoryDatabase.h"
#include "support/PdfProbe.h"
#include "RecordingJobs.h"
#include "support/WaitFor.h"

#include "texts/InterfaceLanguage.h"
#include "history/windows/History.h"
#include "history/windows/HistoryTableModel.h"
#include "resources/ControlId.h"
#include "station/OleDate.h"
#include "store/CRecordStore.h"
#include "tools/cli/CliCommand.h"

#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The command line and the history window export the same range of a
// database whose Param row holds the console's units.
class ExportCommandTest : public testing::Test {
protected:
    ExportCommandTest()
    {
        m_units.InTempUnit = 1;
        m_units.PressureUnit = 2;
        m_units.RainUnit = 1;
        m_units.LightUnit = 2;
        CRecordStore store(m_database.Boxes());
        store.m_pParams = &m_units;
        EXPECT_EQ(store.Open(m_database.Path()), 0);
        EXPECT_EQ(store.SaveParam(), 0);
        auto records = HistoryDatabase::Minutes(HistoryDatabase::At(2026, 12, 14, 6, 0, 30), 200);
        records[3].OutTemp = 65535.0F;
        records[4].WindDirection = 65535;
        m_database.Add(records);
    }

    int Command(const QString& format, const QString& out, const QString& to = QStringLiteral("2026-12-14 8:00:00"),
                const QString& language = QStringLiteral("English"))
    {
        QTextStream output(&m_output);
        QTextStream errors(&m_errors);
        return RunExport({QStringLiteral("--data-dir"), m_database.DataDirectory(), QStringLiteral("--from"),
                          QStringLiteral("2026-12-14 7:00:00"), QStringLiteral("--to"), to, QStringLiteral("--format"),
                          format, QStringLiteral("--language"), language, QStringLiteral("--out"), out},
                         output, errors);
    }

    void ExportFromWindow(const QString& path)
    {
        RecordingJobs jobs;
        InterfaceTexts texts;
        ASSERT_TRUE(texts.Load(InterfaceLanguage::kEnglish));
        History dialog({texts, m_database.Boxes(), jobs, [] {}, m_database.DataDirectory()});
        StationData block;
        block.Params = m_units;
        dialog.Prepare(block);
        const auto set = [&dialog](int dateId, int timeId, double serial) {
            const QDateTime value = OleDate::ToQDateTime(serial);
            FindControl<QDateEdit>(&dialog, dateId)->setDate(value.date());
            FindControl<QTimeEdit>(&dialog, timeId)->setTime(value.time());
        };
        set(History::StartDate, History::StartTime, HistoryDatabase::At(2026, 12, 14, 7, 0, 0));
        set(History::EndDate, History::EndTime, HistoryDatabase::At(2026, 12, 14, 8, 0, 0));
        FindControl<QPushButton>(&dialog, History::SearchButton)->click();
        ASSERT_EQ(dialog.Model().rowCount(), 60);
        dialog.ExportTo(path);
        ASSERT_TRUE(WaitFor([&dialog] { return dialog.RunningExport() == nullptr; }));
        m_database.Boxes().Take();
    }

    HistoryDatabase m_database;
    DownloadParams m_units;
    QString m_output;
    QString m_errors;
};

TEST_F(ExportCommandTest, TextIsByteForByteTheWindowsExport)
{
    const QString fromWindow = m_database.FilePath(QStringLiteral("window.csv"));
    const QString fromCommand = m_database.FilePath(QStringLiteral("command.txt"));
    ExportFromWindow(fromWindow);
    ASSERT_EQ(Command(QStringLiteral("tsv"), fromCommand), kExitOk) << m_errors.toStdString();
    const QByteArray bytes = Contents(fromCommand);
    EXPECT_EQ(bytes, Contents(fromWindow));
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2));
    EXPECT_TRUE(text.contains(QStringLiteral("Outdoor Temperature(°F)\t"))); // units of the Param row
    EXPECT_TRUE(text.contains(QStringLiteral("Relative Pressure(mmHg)\t")));
}

TEST_F(ExportCommandTest, PdfPagesReadAsTheWindowsExport)
{
    const QString fromWindow = m_database.FilePath(QStringLiteral("window.pdf"));
    const QString fromCommand = m_database.FilePath(QStringLiteral("command.pdf"));
    ExportFromWindow(fromWindow);
    ASSERT_EQ(Command(QStringLiteral("pdf"), fromCommand), kExitOk) << m_errors.toStdString();
    EXPECT_EQ(PdfProbe::Text(fromCommand), PdfProbe::Text(fromWindow));
    EXPECT_EQ(PdfProbe::PageCount(fromCommand), 1);
}

TEST_F(ExportCommandTest, HeadersInTheLanguageNamed)
{
    const QString path = m_database.FilePath(QStringLiteral("deutsch.csv"));
    ASSERT_EQ(Command(QStringLiteral("tsv"), path, QStringLiteral("2026-12-14 8:00:00"), QStringLiteral("Deutsch")),
              kExitOk);
    InterfaceTexts german;
    ASSERT_TRUE(german.Load(QStringLiteral("Deutsch")));
    const QByteArray bytes = Contents(path);
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2));
    EXPECT_TRUE(text.startsWith(QStringLiteral("NO.\t") + german.Text(3031) + QLatin1Char('\t')));
}

TEST_F(ExportCommandTest, RefusesWhatTheWindowWouldRefuse)
{
    const QString path = m_database.FilePath(QStringLiteral("refused.pdf"));
    EXPECT_EQ(Command(QStringLiteral("pdf"), path, QStringLiteral("2026-12-14 6:59:59")), kExitUsage);
    EXPECT_TRUE(m_errors.contains(QStringLiteral("Time Error")));
    EXPECT_EQ(Command(QStringLiteral("xls"), path), kExitUsage);
    EXPECT_EQ(Command(QStringLiteral("tsv"), path, QStringLiteral("14.12.2026 8:00")), kExitUsage);
    EXPECT_EQ(Command(QStringLiteral("tsv"), path, QStringLiteral("2026-12-14 8:00:00"), QStringLiteral("Klingon")),
              kExitUsage);
    // An empty range gives no PDF, as in the window.
    EXPECT_EQ(Command(QStringLiteral("pdf"), path, QStringLiteral("2026-12-14 7:00:00")), kExitFailure);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
