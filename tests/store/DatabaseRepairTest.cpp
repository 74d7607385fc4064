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

#include <set>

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

} // namespace
