#include "CommandRun.h"

#include "reports/DailyReportFiles.h"
#include "reports/NoaaReportFiles.h"
#include "station/OleDate.h"
#include "tools/cli/CliCommand.h"
#include "tools/cli/ErrorStreamBoxes.h"
#include "tools/simulator/ConsoleSimulator.h"
#include "tools/simulator/CoreApplicationForTests.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// A data folder holding the history a download stored: 74 five-minute records from 1 August 2024, 06:00.
class ReportCommand : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_console.Start());
        HistoryLayout layout;
        layout.recordsInNewestPage = 10;
        layout.firstRecordTime = QDateTime(QDate(2024, 8, 1), QTime(6, 0));
        m_console.LayOutHistory(layout);
        const CommandRun download = RunCommand(
            &RunDownload,
            {"--data-dir", m_folder.path(), "--address", "127.0.0.1", "--port", QString::number(m_console.TcpPort())});
        ASSERT_EQ(download.exitCode, kExitOk) << download.err.toStdString();
    }

    CommandRun Report(QStringList arguments) const
    {
        arguments.prepend(m_folder.path());
        arguments.prepend(QStringLiteral("--data-dir"));
        return RunCommand(&RunReport, arguments);
    }

    ConsoleSimulator m_console{{.tcpPort = 0, .discoveryPort = 0}};
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(ReportCommand, PrintsTheMonthTheYearAndTheRecordsInEachFormat)
{
    const CommandRun month = Report({"--month", "2024-08"});
    ASSERT_EQ(month.exitCode, kExitOk) << month.err.toStdString();
    EXPECT_TRUE(month.out.contains(QStringLiteral("MONTHLY CLIMATOLOGICAL SUMMARY for AUG 2024")));
    // Six hours of the day: the first day is there, marked incomplete; the second is blank.
    const QStringList lines = month.out.split(QLatin1Char('\n'));
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [](const QString& line) { return line.startsWith(QStringLiteral("   1 ")); });
    ASSERT_NE(first, lines.end());
    EXPECT_TRUE(first->endsWith(QStringLiteral(" *")));
    EXPECT_EQ(*(first + 1), QStringLiteral("   2"));

    const CommandRun year = Report({"--year", "2024", "--format", "json"});
    ASSERT_EQ(year.exitCode, kExitOk) << year.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(year.out.toUtf8()).object();
    EXPECT_EQ(json[QStringLiteral("report")].toString(), QStringLiteral("year"));
    EXPECT_EQ(json[QStringLiteral("total")][QStringLiteral("daysWithRecords")].toInt(), 1);

    const QString page = m_folder.filePath(QStringLiteral("records.html"));
    const CommandRun records = Report({"--records", "--format", "html", "--out", page});
    ASSERT_EQ(records.exitCode, kExitOk) << records.err.toStdString();
    EXPECT_TRUE(records.out.isEmpty());
    QFile written(page);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray html = written.readAll();
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(html.contains("Highest temperature"));
}

TEST_F(ReportCommand, WantsOneReportAndWellFormedDates)
{
    for (const QStringList& arguments :
         {QStringList{}, QStringList{"--month", "2024-08", "--year", "2024"}, QStringList{"--month", "2024-13"},
          QStringList{"--year", "24"}, QStringList{"--records", "--format", "pdf"}}) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const CommandRun run = Report(arguments);
        EXPECT_EQ(run.exitCode, kExitUsage);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(run.err.isEmpty());
    }
    QTemporaryDir empty;
    const CommandRun none = RunCommand(&RunReport, {"--data-dir", empty.path(), "--records"});
    EXPECT_EQ(none.exitCode, kExitFailure);
    EXPECT_TRUE(none.err.contains(QStringLiteral("no database")));
}

TEST_F(ReportCommand, DaemonFilesHoldTheMonthAndTheYearOfTheDay)
{
    QString errors;
    QTextStream err(&errors);
    ErrorStreamBoxes boxes(err);
    const NoaaReportFiles files(m_folder.path());
    ASSERT_TRUE(files.Write(QDate(2024, 8, 1), boxes)) << errors.toStdString();
    EXPECT_EQ(files.MonthlyPath(QDate(2024, 8, 1)), m_folder.filePath(QStringLiteral("reports/NOAA-2024-08.txt")));
    QFile month(files.MonthlyPath(QDate(2024, 8, 1)));
    QFile year(m_folder.filePath(QStringLiteral("reports/NOAA-2024.txt")));
    ASSERT_TRUE(month.open(QIODevice::ReadOnly));
    ASSERT_TRUE(year.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(month.readAll()), Report({"--month", "2024-08"}).out);
    EXPECT_EQ(QString::fromUtf8(year.readAll()), Report({"--year", "2024"}).out);
}

TEST_F(ReportCommand, TheServiceWritesTheFilesOnceADayHasEnded)
{
    QString errors;
    QTextStream err(&errors);
    ErrorStreamBoxes boxes(err);
    DailyReportFiles daily(m_folder.path(), boxes);
    const QString month = m_folder.filePath(QStringLiteral("reports/NOAA-2024-08.txt"));
    const auto commit = [&daily](int day, int minute) {
        StoredRecord row{1, {}};
        row.record.Time = *OleDate::FromParts(2024, 8, day, 0, minute, 0);
        daily.OnRecordsCommitted(std::span(&row, 1));
    };

    commit(2, 5); // the first record of a new day: the 1st is complete
    ASSERT_TRUE(QFile::exists(month)) << errors.toStdString();
    ASSERT_TRUE(QFile::remove(month));
    commit(2, 10); // the same day again: nothing new to write
    EXPECT_FALSE(QFile::exists(month));
    commit(3, 5);
    EXPECT_TRUE(QFile::exists(month));
    EXPECT_TRUE(QFile::exists(m_folder.filePath(QStringLiteral("reports/NOAA-2024.txt"))));
}
