#include "EnvironmentOverride.h"
#include "support/SimulatedConsole.h"
#include "support/StoreTestSupport.h"

#include "tools/cli/CliCommand.h"

#include <QFile>
#include <QTemporaryDir>

using ::testing::HasSubstr;

namespace {

struct CommandRun {
    int exitCode;
    std::string out;
    std::string err;
};

CommandRun Download(const QStringList& arguments)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int exitCode = RunDownload(arguments, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {exitCode, out.toStdString(), err.toStdString()};
}

} // namespace

TEST(DownloadCommandTest, StoresTheNewRecordsAndPrintsTheCounts)
{
    SimulatedConsole simulator;
    ASSERT_TRUE(simulator.Start());
    HistoryLayout layout;
    layout.newestPage = 2;
    layout.recordsInNewestPage = 7;
    layout.firstRecordTime = QDateTime(QDate(2024, 8, 1), QTime(6, 0));
    simulator.Console().LayOutHistory(layout);
    QTemporaryDir folder;
    const QStringList arguments{"--data-dir", folder.filePath("station"),
                                "--address",  "127.0.0.1",
                                "--port",     QString::number(simulator.Console().TcpPort())};

    CommandRun run = Download(arguments);
    EXPECT_EQ(run.exitCode, kExitOk) << run.err;
    EXPECT_THAT(run.out, HasSubstr("fetched 39 records, rain sums of 39"));
    EXPECT_THAT(run.out, HasSubstr("position: page 2, record 7"));
    // 109 pages and the 25 records left in page 2 at five minutes.
    EXPECT_THAT(run.out,
                HasSubstr("Fetched 39 records: 39 stored, 0 already stored. At the current interval the console "
                          "overwrites records not yet downloaded in 12 days 4 hours."));
    // Checked before the test opens the file itself.
    EXPECT_EQ(
        QFile::permissions(folder.filePath("station/Tallowfen.db"))
            & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
        QFileDevice::Permissions());
    EXPECT_EQ(QueryNumber(folder.filePath("station/Tallowfen.db"), "SELECT count(*) FROM Records"), 39);

    run = Download(arguments);
    EXPECT_EQ(run.exitCode, kExitOk) << run.err;
    EXPECT_THAT(run.out, HasSubstr("fetched 0 records"));
    EXPECT_EQ(QueryNumber(folder.filePath("station/Tallowfen.db"), "SELECT count(*) FROM Records"), 39);
}

TEST(DownloadCommandTest, ComplainsAboutMissingOptionsAndAnUnreachableConsole)
{
    EXPECT_EQ(Download({"--address", "127.0.0.1"}).exitCode, kExitUsage);
    EXPECT_EQ(Download({"--data-dir", "x", "--address", "127.0.0.1", "--port", "70000"}).exitCode, kExitUsage);

    quint16 closedPort = 0;
    {
        SimulatedConsole gone;
        ASSERT_TRUE(gone.Start());
        closedPort = gone.Console().TcpPort();
    }
    QTemporaryDir folder;
    const CommandRun run
        = Download({"--data-dir", folder.path(), "--address", "127.0.0.1", "--port", QString::number(closedPort)});
    EXPECT_EQ(run.exitCode, kExitFailure);
    EXPECT_THAT(run.err, HasSubstr("cannot connect"));
}

TEST(DownloadCommandTest, ATemporaryFolderThatCannotBeWrittenIsNamedAsTheCause)
{
    SimulatedConsole simulator;
    ASSERT_TRUE(simulator.Start());
    HistoryLayout layout;
    layout.firstRecordTime = QDateTime(QDate(2024, 8, 1), QTime(6, 0));
    simulator.Console().LayOutHistory(layout);
    QTemporaryDir folder;
    // A file where the temporary folder should be: nothing can be made in it, by anyone.
    const QString blocked = folder.filePath("not-a-folder");
    QFile blocker(blocked);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const EnvironmentOverride temporaryFolder("TMPDIR", QFile::encodeName(blocked));

    const CommandRun run = Download({"--data-dir", folder.filePath("station"), "--address", "127.0.0.1", "--port",
                                     QString::number(simulator.Console().TcpPort())});
    EXPECT_EQ(run.exitCode, kExitFailure);
    EXPECT_THAT(
        run.err,
        HasSubstr("nothing was stored: the temporary file in " + blocked.toStdString() + " could not be written: "));
}
