#include "store/DatabaseSchema.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/UploadStore.h"
#include "upload/UploadOutbox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr qint64 kDay = 86400;
constexpr UploadTarget kWu = UploadTarget::WeatherUnderground;
constexpr UploadTarget kCloud = UploadTarget::Weathercloud;

UploadObservation At(qint64 utcSeconds, std::optional<double> outTemp = 20.5)
{
    UploadObservation observation;
    observation.utcSeconds = utcSeconds;
    observation.outTemp = outTemp;
    return observation;
}

long long UserVersion(const QString& path)
{
    SqliteConnection reader(path);
    SqliteStatement version(reader, "PRAGMA user_version");
    version.Step();
    return version.Integer(0);
}

class OutboxTest : public testing::Test {
protected:
    void Add(UploadTarget target, std::vector<UploadObservation> observations) { m_outbox.Add(target, observations); }
    QString LogPath(UploadTarget target) const { return UploadAcceptanceLog(m_connection->Path(), target).Path(); }

    QTemporaryDir m_folder;
    std::unique_ptr<UploadStore> m_connection = UploadStore::Open(m_folder.filePath(QStringLiteral("Tallowfen.db")));
    UploadOutbox m_outbox{*m_connection};
};

} // namespace

TEST_F(OutboxTest, ObservationsComeBackAsStoredMissingReadingsIncluded)
{
    UploadObservation full = At(1000);
    for (const ObservationField& field : kObservationFields)
        full.*field.value = 1.5;
    UploadObservation sparse = At(2000, std::nullopt);
    sparse.rainDay = 0.0; // zero is a reading, not a missing one
    Add(kWu, {full, sparse});

    const std::vector<OutboxEntry> entries = m_outbox.Oldest(kWu, 10);
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].observation, full);
    EXPECT_EQ(entries[1].observation, sparse);
}

// Past records carry their own time: they go out oldest first, ties in the order queued.
TEST_F(OutboxTest, OldestFirstByTimeThenByArrival)
{
    Add(kWu, {At(300, 3.0), At(100, 1.0)});
    Add(kWu, {At(100, 2.0), At(200, 4.0)});
    Add(kCloud, {At(50)});
    std::vector<double> order;
    // A batch at a time, as the uploader reads them; each removed once its service took it.
    for (std::vector<OutboxEntry> batch = m_outbox.Oldest(kWu, 3); !batch.empty(); batch = m_outbox.Oldest(kWu, 3)) {
        for (const OutboxEntry& entry : batch) {
            order.push_back(*entry.observation.outTemp);
            m_outbox.Accept(kWu, entry);
        }
    }
    EXPECT_EQ(order, (std::vector<double>{1.0, 2.0, 4.0, 3.0}));
    EXPECT_EQ(m_outbox.Count(kWu), 0);
    EXPECT_EQ(m_outbox.Count(kCloud), 1);
}

TEST_F(OutboxTest, TakingTheNewestCountsTheOlderAsSuperseded)
{
    Add(kCloud, {At(100, 1.0), At(300, 3.0), At(200, 2.0)});
    const std::optional<OutboxEntry> newest = m_outbox.TakeNewest(kCloud);
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->observation.outTemp, 3.0);
    const UploadStatus status = m_outbox.StatusOf(kCloud);
    EXPECT_EQ(status.waiting, 1); // the newest stays until its service took it
    EXPECT_EQ(status.superseded, 2);
    EXPECT_FALSE(m_outbox.TakeNewest(UploadTarget::WeatherBug));
}

TEST_F(OutboxTest, KeepsThirtyDaysBeforeTheNewestAndCountsWhatItDrops)
{
    Add(kWu, {At(0), At(1 * kDay)});
    Add(kCloud, {At(0)});
    Add(kWu, {At(31 * kDay)});
    EXPECT_EQ(m_outbox.Count(kWu), 2);
    EXPECT_EQ(m_outbox.Oldest(kWu, 1).front().observation.utcSeconds, 1 * kDay);
    EXPECT_EQ(m_outbox.StatusOf(kWu).dropped, 1);
    EXPECT_EQ(m_outbox.Count(kCloud), 1); // each service has its own bound
}

// The download queues in the transaction that stores its records: both stay or both go.
TEST_F(OutboxTest, EntriesQueuedInACallersTransactionShareItsFate)
{
    EXPECT_THROW(m_connection->InTransaction([&] {
        Add(kWu, {At(100)});
        throw std::runtime_error("download failed");
    }),
                 std::runtime_error); // rolled back
    EXPECT_EQ(m_outbox.Count(kWu), 0);
    m_connection->InTransaction([&] { Add(kWu, {At(100), At(200)}); });
    EXPECT_EQ(m_outbox.Count(kWu), 2);
}

TEST_F(OutboxTest, StatusKeepsFailuresInARowBlocksAndSuccess)
{
    UploadStatusStore& status = m_outbox.Status();
    status.RecordFailure(kWu, 100, QStringLiteral("HTTP 500"));
    status.RecordFailure(kWu, 200, QStringLiteral("No answer: Connection refused"));
    status.SetBlock(kWu, UploadBlock::IncompleteSettings, QStringLiteral("Station ID is missing"));
    UploadStatus read = m_outbox.StatusOf(kWu);
    EXPECT_EQ(read.failuresInARow, 2);
    EXPECT_EQ(read.lastFailure.toSecsSinceEpoch(), 200);
    EXPECT_EQ(read.failureReason, QStringLiteral("No answer: Connection refused"));
    EXPECT_EQ(read.block, UploadBlock::IncompleteSettings);
    EXPECT_TRUE(read.Failing());

    status.ClearBlock(kWu, UploadBlock::Rejected); // another kind: stays
    EXPECT_EQ(m_outbox.StatusOf(kWu).block, UploadBlock::IncompleteSettings);
    status.ClearBlock(kWu, UploadBlock::IncompleteSettings);
    status.RecordSuccess(kWu, 300);
    read = m_outbox.StatusOf(kWu);
    EXPECT_EQ(read.block, UploadBlock::None);
    EXPECT_EQ(read.failuresInARow, 0);
    EXPECT_EQ(read.lastSuccess.toSecsSinceEpoch(), 300);
    EXPECT_FALSE(read.Failing());
    EXPECT_FALSE(m_outbox.StatusOf(kCloud).lastSuccess.isValid());
}

// An acceptance is noted beside the database: at once the entry no longer
// waits, and its row leaves when the outbox is next read, by this program or
// by the next one after a restart.
TEST_F(OutboxTest, AcceptedEntriesStopWaitingAtOnceAndLeaveAtTheNextRead)
{
    Add(kWu, {At(100), At(200), At(300)});
    const std::vector<OutboxEntry> batch = m_outbox.Oldest(kWu, 2);
    for (const OutboxEntry& entry : batch)
        m_outbox.Accept(kWu, entry);
    EXPECT_EQ(m_outbox.Count(kWu), 1);

    const auto restarted = UploadStore::Open(m_connection->Path());
    UploadOutbox outbox(*restarted);
    const std::vector<OutboxEntry> rest = outbox.Oldest(kWu, 10);
    ASSERT_EQ(rest.size(), 1U);
    EXPECT_EQ(rest[0].observation.utcSeconds, 300);
    EXPECT_EQ(QFile(LogPath(kWu)).size(), 0);
    EXPECT_EQ(restarted->Count(UploadOutbox::ServiceKey(kWu)), 1); // the rows themselves, no log between
}

// What the log names is checked against the outbox: a line torn by a kill, a
// row gone or replaced under its id by another observation remove nothing.
TEST_F(OutboxTest, OnlyWholeNotesOfRowsStillThereAreTakenFromTheLog)
{
    Add(kWu, {At(100), At(200), At(300)});
    const std::vector<OutboxEntry> entries = m_outbox.Oldest(kWu, 3);
    QFile log(LogPath(kWu));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write(QByteArray::number(entries[0].id) + " 100\n"); // whole
    log.write(QByteArray::number(entries[1].id) + " 999\n"); // another observation under that id
    log.write("12345 400\n");                                // no such row
    log.write(QByteArray::number(entries[2].id) + " 3");     // torn
    log.close();
    EXPECT_EQ(m_outbox.Count(kWu), 2);
    const std::vector<OutboxEntry> rest = m_outbox.Oldest(kWu, 10);
    ASSERT_EQ(rest.size(), 2U);
    EXPECT_EQ(rest[0].observation.utcSeconds, 200);
    EXPECT_EQ(rest[1].observation.utcSeconds, 300);
}

// A log that cannot be written: the accepted row is removed at once instead.
TEST_F(OutboxTest, AnAcceptanceTheLogCannotTakeRemovesTheRowAtOnce)
{
    ASSERT_TRUE(QDir().mkpath(LogPath(kCloud)));
    Add(kCloud, {At(100)});
    const std::optional<OutboxEntry> newest = m_outbox.TakeNewest(kCloud);
    ASSERT_TRUE(newest);
    m_outbox.Accept(kCloud, *newest);
    EXPECT_EQ(m_outbox.Count(kCloud), 0);
    EXPECT_FALSE(m_outbox.TakeNewest(kCloud));
}

// A history database of the program before the upload tables were part of its
// schema: version 3, with the tables the upload layer made itself and rows
// queued in them. Opening it keeps them, and their rows still go out.
TEST(OutboxUpgradeTest, AFileWithTheUploadTablesMadeBeforeTheyWereInTheSchemaKeepsItsQueuedRows)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Tallowfen.db"));
    {
        SqliteConnection old(path);
        old.Execute("CREATE TABLE Records (Time REAL, Rain REAL)");
        old.Execute("CREATE TABLE Param (RecordTime REAL)");
        old.Execute("CREATE TABLE UploadOutbox (\"Id\" INTEGER PRIMARY KEY, \"Service\" INTEGER NOT NULL,"
                    " \"Time\" INTEGER NOT NULL, \"OutTemp\" REAL, \"OutHumidity\" REAL, \"DewPoint\" REAL,"
                    " \"WindChill\" REAL, \"HeatIndex\" REAL, \"WindDirection\" REAL, \"WindSpeed\" REAL,"
                    " \"WindGust\" REAL, \"RainHour\" REAL, \"RainDay\" REAL, \"RainRate\" REAL, \"Pressure\" REAL,"
                    " \"SolarRadiation\" REAL, \"UVIndex\" REAL, \"InTemp\" REAL, \"InHumidity\" REAL)");
        old.Execute("CREATE INDEX \"UploadOutboxByService\" ON UploadOutbox (\"Service\", \"Time\", \"Id\")");
        old.Execute("CREATE TABLE UploadStatus (\"Service\" INTEGER PRIMARY KEY, \"LastSuccess\" INTEGER,"
                    " \"LastFailure\" INTEGER, \"FailureReason\" TEXT, \"FailuresInARow\" INTEGER NOT NULL DEFAULT 0,"
                    " \"Block\" INTEGER NOT NULL DEFAULT 0, \"BlockReason\" TEXT,"
                    " \"Superseded\" INTEGER NOT NULL DEFAULT 0, \"Dropped\" INTEGER NOT NULL DEFAULT 0)");
        old.Execute(
            "INSERT INTO UploadOutbox (\"Service\", \"Time\", \"OutTemp\") VALUES (1, 100, 20.5), (1, 200, NULL),"
            " (3, 300, 18.0)");
        old.Execute("INSERT INTO UploadStatus (\"Service\", \"FailuresInARow\", \"Dropped\") VALUES (1, 2, 7)");
        old.Execute("PRAGMA user_version = 3");
    }

    const std::unique_ptr<UploadStore> connection = UploadStore::Open(path);
    {
        SqliteConnection reader(path);
        SqliteStatement version(reader, "PRAGMA user_version");
        ASSERT_TRUE(version.Step());
        EXPECT_EQ(version.Integer(0), DatabaseSchema::kCurrentVersion);
    }
    UploadOutbox outbox(*connection);
    const std::vector<OutboxEntry> waiting = outbox.Oldest(kWu, 10);
    ASSERT_EQ(waiting.size(), 2U);
    EXPECT_EQ(waiting[0].observation, At(100));
    EXPECT_EQ(waiting[1].observation, At(200, std::nullopt));
    EXPECT_EQ(outbox.Count(kCloud), 1);
    const UploadStatus status = outbox.StatusOf(kWu);
    EXPECT_EQ(status.failuresInARow, 2);
    EXPECT_EQ(status.dropped, 7);
    // New observations join them.
    outbox.Add(kWu, std::vector{At(400)});
    EXPECT_EQ(outbox.Count(kWu), 3);
}

// A file of version 8, before the outbox kept the rain of the past 24 hours:
// the upgrade adds the column in one step, the rows queued keep their
// readings (without that rain) and new ones store it.
TEST(OutboxUpgradeTest, AFileOfVersion8GainsTheRainOfThePast24Hours)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Tallowfen.db"));
    UploadObservation queued = At(100);
    queued.rainHour = 0.4;
    {
        const std::unique_ptr<UploadStore> current = UploadStore::Open(path);
        UploadOutbox(*current).Add(kWu, std::vector{queued});
    }
    {
        SqliteConnection old(path);
        old.Execute("ALTER TABLE UploadOutbox DROP COLUMN \"Rain24Hours\"");
        old.Execute("PRAGMA user_version = 8");
    }

    const std::unique_ptr<UploadStore> connection = UploadStore::Open(path);
    EXPECT_EQ(UserVersion(path), 9);
    UploadOutbox outbox(*connection);
    UploadObservation rainy = At(200);
    rainy.rain24Hours = 12.7;
    outbox.Add(kWu, std::vector{rainy});
    const std::vector<OutboxEntry> waiting = outbox.Oldest(kWu, 10);
    ASSERT_EQ(waiting.size(), 2U);
    EXPECT_EQ(waiting[0].observation, queued);
    EXPECT_EQ(waiting[1].observation, rainy);
}
