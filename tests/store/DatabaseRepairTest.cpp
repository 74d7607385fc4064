#include "../tools/cli/CommandRun.h"
#include "support/StoreTestSupport.h"

#include "store/BackgroundQuickCheck.h"
#include "store/DatabaseError.h"
#include "store/DatabaseNames.h"
#include "store/DatabaseRepair.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "tools/cli/CliCommand.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <set>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

constexpr int kRows = 3000;

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DamagedFileTest : public StoreTest {
protected:
    // kRows records, each with its number as its light; then the file is
    // closed and one page in its middle overwritten.
    void SetUp() override
    {
        StoreTest::SetUp();
        ASSERT_EQ(m_store.BeginTransaction(), 0);
        for (int i = 0; i < kRows; ++i) {
            WeatherRecord row = RecordAt(At(2024, 1, 1) + i * OleDate::kOneSecond * 60, 0.1F);
            row.Light = static_cast<float>(i);
            Append(row);
        }
        m_params.m_nPage = 7;
        ASSERT_EQ(m_store.SaveParam(), 0);
        ASSERT_EQ(m_store.CommitTransaction(), 0);
        m_store.Close();
        ASSERT_FALSE(QFile::exists(DatabasePath() + QStringLiteral("-wal")));

        const int pageSize = static_cast<int>(QueryNumber(DatabasePath(), "PRAGMA page_size"));
        QFile file(DatabasePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const qint64 middlePage = file.size() / pageSize / 2;
        ASSERT_TRUE(file.seek(middlePage * pageSize));
        file.write(QByteArray(pageSize, '\x5A'));
    }

    // Light values of the rows, read one at a time, leaving out those SQLite cannot read.
    static std::set<int> ReadableLights(const QString& path)
    {
        std::set<int> lights;
        SqliteConnection connection(path);
        for (int rowId = 1; rowId <= kRows; ++rowId) {
            try {
                SqliteStatement row(connection, "SELECT Light FROM Records WHERE rowid = ?1");
                row.Bind(1, rowId);
                if (row.Step())
                    lights.insert(static_cast<int>(row.Double(0)));
            } catch (const DatabaseError&) {
            }
        }
        return lights;
    }
};

TEST_F(DamagedFileTest, IsNeverWrittenIntoAndTheUserIsToldOnce)
{
    const QByteArray damaged = FileBytes(DatabasePath());
    ASSERT_EQ(m_store.Open(DatabasePath()), 0); // still readable
    EXPECT_EQ(m_store.CheckWritable(), 1);
    const QStringList told = m_boxes.TakeTexts();
    ASSERT_EQ(told.size(), 1);
    EXPECT_THAT(
        told.front().toStdString(),
        StartsWith(QStringLiteral(
                       "The database %1 is damaged: nothing is written into it. \"skyrill-cli repair --data-dir %2\"")
                       .arg(QDir::toNativeSeparators(DatabasePath()), QDir::toNativeSeparators(m_folder.path()))
                       .toStdString()));

    EXPECT_EQ(m_store.AppendRecord(RecordAt(At(2025, 1, 1))), 2);
    EXPECT_EQ(m_store.SaveParam(), 1);
    EXPECT_EQ(m_store.BeginTransaction(), 1);
    EXPECT_THAT(m_boxes.TakeTexts(), IsEmpty());
    m_store.Close();
    EXPECT_EQ(FileBytes(DatabasePath()), damaged);
    EXPECT_TRUE(FileBytes(DatabasePath() + QStringLiteral("-wal")).isEmpty());
}

TEST_F(DamagedFileTest, TheCheckOnAConnectionOfItsOwnFindsTheDamageOrIsRefused)
{
    BackgroundQuickCheck check(DatabasePath());
    try {
        EXPECT_FALSE(check.Finding().isEmpty());
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.Failure(), DatabaseFailure::Damaged);
    }
}

TEST_F(DamagedFileTest, RepairKeepsTheFileAsideAndCarriesEveryReadableRow)
{
    const QByteArray damaged = FileBytes(DatabasePath());
    const std::set<int> readable = ReadableLights(DatabasePath());
    ASSERT_LT(readable.size(), static_cast<std::size_t>(kRows)); // the page held records

    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    EXPECT_EQ(RunRepair({QStringLiteral("--data-dir"), m_folder.path()}, outStream, errStream), kExitOk);
    outStream.flush();
    errStream.flush();
    EXPECT_THAT(err.toStdString(), IsEmpty());
    EXPECT_THAT(out.toStdString(), HasSubstr(std::to_string(readable.size()) + " records were carried into a new"));

    const QStringList aside = QDir(m_folder.path()).entryList({QStringLiteral("Tallowfen-damaged-*.db")});
    ASSERT_THAT(aside, ::testing::SizeIs(1));
    EXPECT_EQ(FileBytes(m_folder.filePath(aside.front())), damaged);

    // The new file: every readable row with its values, a position, and fit to be written into.
    EXPECT_EQ(ReadableLights(DatabasePath()), readable);
    EXPECT_GT(readable.size(), static_cast<std::size_t>(kRows - 100)); // one page costs its own rows only
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT m_nPage FROM Param"), 7);
    // The next download reads the console's whole memory for what the damage took.
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT PositionTime FROM Param"), DatabaseNames::Param::kReadWholeMemory);
    EXPECT_THAT(out.toStdString(), HasSubstr("reads the console's whole memory"));
    EXPECT_NEAR(QueryNumber(DatabasePath(), "SELECT sum(Rain) FROM RainDays"), 0.1 * readable.size(), 1e-3);
    ASSERT_EQ(m_store.Open(DatabasePath()), 0);
    EXPECT_EQ(m_store.CheckWritable(), 0);

    // Done once: the next run finds nothing to repair.
    out.clear();
    EXPECT_EQ(RunRepair({QStringLiteral("--data-dir"), m_folder.path()}, outStream, errStream), kExitOk);
    outStream.flush();
    EXPECT_THAT(out.toStdString(), HasSubstr("passed its check: nothing to repair"));
}

class SchemaTest : public StoreTest {
protected:
    // A sound file of this version with a few records and a position.
    void WriteSoundFile()
    {
        m_store.Close();
        for (const QString& part : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(DatabasePath() + part);
        ASSERT_EQ(m_store.Open(DatabasePath()), 0);
        for (int i = 0; i < 5; ++i)
            Append(RecordAt(At(2024, 1, 1) + i * OleDate::kOneSecond * 60, 0.1F));
        m_params.m_nPage = 3;
        ASSERT_EQ(m_store.SaveParam(), 0);
        m_store.Close();
    }
};

TEST_F(SchemaTest, AFileLackingATableOrAColumnIsRepairedNotCalledSound)
{
    const char* removals[] = {
        "ALTER TABLE Param DROP COLUMN PositionTime",
        "ALTER TABLE Records DROP COLUMN Light",
        "DROP TABLE SyncReports",
    };
    for (const char* removal : removals) {
        WriteSoundFile();
        {
            SqliteConnection connection(DatabasePath());
            connection.Execute(removal);
        }
        const CommandRun repaired = RunCommand(&RunRepair, {QStringLiteral("--data-dir"), m_folder.path()});
        EXPECT_EQ(repaired.exitCode, kExitOk) << removal << repaired.err.toStdString();
        EXPECT_THAT(repaired.out.toStdString(), HasSubstr("5 records were carried into a new")) << removal;
        // The new file is whole: the next run finds nothing to repair, and the store writes into it.
        EXPECT_THAT(RunCommand(&RunRepair, {QStringLiteral("--data-dir"), m_folder.path()}).out.toStdString(),
                    HasSubstr("nothing to repair"))
            << removal;
        ASSERT_EQ(m_store.Open(DatabasePath()), 0);
        EXPECT_EQ(m_store.SavePositionTime(1.0), 0) << removal;
        EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT count(*) FROM Records"), 5) << removal;
        for (const QString& aside : QDir(m_folder.path()).entryList({QStringLiteral("Tallowfen-damaged-*")}))
            QFile::remove(m_folder.filePath(aside));
    }
}

// Run by the superuser the folder stays writable, and this shows only that reading works.
TEST_F(SchemaTest, ExportUploadStatusAndTheCheckOnlyReadAFileInAReadOnlyFolder)
{
    WriteSoundFile();
    const QFileDevice::Permissions open = QFile::permissions(m_folder.path());
    ASSERT_TRUE(QFile::setPermissions(m_folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const auto restore = qScopeGuard([&] { QFile::setPermissions(m_folder.path(), open); });
    QTemporaryDir exportFolder;
    const QString tsv = exportFolder.filePath(QStringLiteral("out.tsv"));

    struct Reader {
        CommandFunction command;
        QStringList arguments;
    };
    std::vector<Reader> readers = {
        {&RunUploadStatus, {"--data-dir", m_folder.path()}},
        {&RunRepair, {"--data-dir", m_folder.path()}},
    };
#ifdef SKYRILL_CLI_EXPORT // built with the history library only
    readers.push_back({&RunExport,
                       {"--data-dir", m_folder.path(), "--from", "2023-12-31 0:00:00", "--to", "2024-01-02 0:00:00",
                        "--format", "tsv", "--out", tsv}});
#endif
    for (const auto& [command, arguments] : readers) {
        const CommandRun run = RunCommand(command, arguments);
        EXPECT_EQ(run.exitCode, kExitOk) << arguments.join(u' ').toStdString() << ": " << run.err.toStdString();
        EXPECT_THAT(run.err.toStdString(), IsEmpty());
    }
#ifdef SKYRILL_CLI_EXPORT
    EXPECT_TRUE(QFile::exists(tsv));
#endif
}

TEST_F(SchemaTest, RecordsWhoseValuesTheConsoleCannotRecordAreSetAsideNotCarried)
{
    // Row 1 stays as written; each other row gets one value the damage could have made.
    const struct {
        const char* change;
        bool carried;
    } rows[] = {
        {"UPDATE Records SET AbsPressure = 7.0e55 WHERE rowid = 2", false},
        {"UPDATE Records SET RainDay = -2.6e-160 WHERE rowid = 3", false},
        {"UPDATE Records SET OutHumi = 200 WHERE rowid = 4", false},
        {"UPDATE Records SET RelPressure = 65535, Light = 12345.6 WHERE rowid = 5", true}, // no value, and light
    };
    WriteSoundFile();
    {
        SqliteConnection connection(DatabasePath());
        for (const auto& row : rows)
            connection.Execute(row.change);
    }
    const DatabaseRepair::Outcome outcome = DatabaseRepair::Repair(DatabasePath());
    EXPECT_EQ(outcome.recordsKept, 2);
    EXPECT_EQ(outcome.recordsSetAside, 3);
    std::set<long long> kept;
    SqliteConnection repaired(DatabasePath());
    SqliteStatement rowIds(repaired, "SELECT rowid FROM Records ORDER BY rowid");
    while (rowIds.Step())
        kept.insert(rowIds.Integer(0));
    std::set<long long> expected{1};
    for (std::size_t index = 0; index < std::size(rows); ++index)
        if (rows[index].carried)
            expected.insert(static_cast<long long>(index) + 2);
    EXPECT_EQ(kept, expected);
}

} // namespace
