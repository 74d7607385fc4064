#include "CuttingRelay.h"
#include "PostgresServer.h"
#include "ScriptedBoxes.h"

#include "station/OleDate.h"
#include "store/CRecordStore.h"
#include "store/DatabaseNames.h"
#include "store/MirrorQueue.h"
#include "store/RecordsTransaction.h"
#include "store/SqlText.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/UploadStore.h"
#include "upload/MirrorProgress.h"
#include "upload/PostgresArchive.h"
#include "upload/PostgresBatch.h"
#include "upload/PostgresConnection.h"
#include "upload/PostgresMirror.h"
#include "upload/PostgresMirrorService.h"
#include "upload/PostgresMirrorSink.h"
#include "upload/UploadStatus.h"
#include "upload/UploadStatusReport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <span>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr const char* kArchive = "archive";

// `count` five-minute records from `start`, each column a value of its own.
std::vector<WeatherRecord> Records(double start, int count, int seed)
{
    std::vector<WeatherRecord> records;
    for (int i = 0; i < count; ++i) {
        WeatherRecord record;
        record.Time = OleDate::AddSeconds(start, 300.0 * i);
        record.Interval = 5;
        record.InTemp = 20.5F + static_cast<float>(seed);
        record.InHumi = 40 + i % 20;
        record.OutTemp = -3.25F + 0.1F * static_cast<float>(i);
        record.OutHumi = 90 - i % 30;
        record.RelPressure = 1013.2F;
        record.AbsPressure = 1001.7F - static_cast<float>(seed);
        record.Wind = 1.3F * static_cast<float>(i % 7);
        record.Gust = 2.9F;
        record.WindDirection = (i * 23) % 360;
        record.DewPoint = -5.5F;
        record.WindChill = -7.125F;
        record.Rain = i % 5 == 0 ? 0.3F : 0.0F;
        record.Light = 12345.6F;
        record.UV = 0.7F;
        record.No = i;
        record.Page = 100 + i / 16;
        record.PageNo = i % 16;
        records.push_back(record);
    }
    return records;
}

// What a reading sink does inside a download's transaction.
using InTransaction = std::function<void(RecordsTransaction&, std::span<const StoredRecord>)>;

void QueueForMirror(RecordsTransaction& transaction, std::span<const StoredRecord> rows)
{
    transaction.QueueForMirror(rows);
}

// Stores the records in a history database of its own, as a download does:
// in one transaction, with what `inTransaction` does (nothing when empty),
// and `committed` after the commit.
void StoreLocally(const QString& path, const std::vector<WeatherRecord>& records,
                  const InTransaction& inTransaction = {},
                  const std::function<void(std::span<const StoredRecord>)>& committed = {})
{
    ScriptedBoxes boxes;
    CRecordStore store(boxes);
    ASSERT_EQ(store.Open(path), 0);
    ASSERT_EQ(store.BeginTransaction(), 0);
    std::vector<StoredRecord> stored;
    for (const WeatherRecord& record : records) {
        ASSERT_EQ(store.AppendRecord(record), 0);
        stored.push_back({store.LastAppendedRowId(), record});
    }
    if (inTransaction) {
        ASSERT_EQ(store.WithTransaction([&](RecordsTransaction& transaction) { inTransaction(transaction, stored); }),
                  0);
    }
    ASSERT_EQ(store.CommitTransaction(), 0);
    if (committed)
        committed(stored);
}

// Every column of every row as text, oldest first: date-times as
// milliseconds since 1970 UTC, numbers as the doubles they are.
std::vector<std::string> LocalRows(const QString& path)
{
    SqliteConnection connection(path);
    std::string sql = "SELECT ";
    const char* separator = "";
    for (const RecordFields::Field& field : RecordFields::kAll) {
        sql += separator + SqlText::Quoted(field.name);
        separator = ", ";
    }
    SqliteStatement rows(connection, sql + " FROM " + SqlText::Quoted(DatabaseNames::kRecords) + " ORDER BY rowid");
    std::vector<std::string> texts;
    while (rows.Step()) {
        std::string text;
        for (std::size_t i = 0; i < RecordFields::kAll.size(); ++i) {
            const double value = rows.Double(static_cast<int>(i));
            text += i ? " " : "";
            text += RecordFields::kAll[i].type == RecordFields::Type::DateTime
                ? std::to_string(OleDate::ToQDateTime(value).toMSecsSinceEpoch())
                : QByteArray::number(value, 'g', 17).toStdString();
        }
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> ArchiveRows(PostgresConnection& connection, const QString& station)
{
    std::string sql = "SELECT concat_ws(' '";
    for (std::size_t i = 0; i < RecordFields::kAll.size(); ++i) {
        const std::string column = '"' + PostgresArchive::ColumnName(i).toStdString() + '"';
        sql += RecordFields::kAll[i].type == RecordFields::Type::DateTime
            ? ", round(extract(epoch FROM " + column + ") * 1000)::bigint"
            : ", " + column;
    }
    sql += ") FROM records WHERE station = $1 ORDER BY time, page, pageno";
    std::vector<std::string> texts;
    for (const QByteArray& row : connection.Query(sql.c_str(), {station.toUtf8()})) {
        // The server prints doubles shortest; the local side prints them with 17 digits.
        std::string text;
        for (const QByteArray& cell : row.split(' '))
            text += (text.empty() ? "" : " ") + QByteArray::number(cell.toDouble(), 'g', 17).toStdString();
        texts.push_back(text);
    }
    return texts;
}

// The Time of every row waiting in the queue, oldest first.
std::vector<double> QueuedTimes(MirrorQueue& queue)
{
    std::vector<double> times;
    queue.ReadOldest(1'000'000, [&times](const MirrorRow& row) { times.push_back(*row.values[0]); });
    return times;
}

// A batch leaves the queue as one range of keys, unless an entry joined that
// range after the batch was read: that one must stay.
TEST(MirrorQueue, AConfirmedBatchLeavesTheQueueAndAnEntryThatJoinedItsRangeMeanwhileStays)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("north.db"));
    const double day = *OleDate::FromParts(2026, 3, 28);
    StoreLocally(path, Records(day, 10, 1), &QueueForMirror);
    StoreLocally(path, Records(day + 1, 10, 1), &QueueForMirror);
    const auto queue = MirrorQueue::Open(path);
    const std::vector<double> queued = QueuedTimes(*queue);

    queue->Remove(queue->ReadOldest(5, [](const MirrorRow&) {}));
    EXPECT_EQ(QueuedTimes(*queue), std::vector<double>(queued.begin() + 5, queued.end()));

    const std::vector<MirrorKey> batch = queue->ReadOldest(10, [](const MirrorRow&) {});
    StoreLocally(path, Records(day + 0.5, 1, 1), &QueueForMirror); // between the batch's first and last
    queue->Remove(batch);
    std::vector<double> left{day + 0.5};
    left.insert(left.end(), queued.begin() + 15, queued.end());
    EXPECT_EQ(QueuedTimes(*queue), left);
}

class PostgresMirrorTest : public ::testing::Test {
protected:
    explicit PostgresMirrorTest(qint64 serverFileSizeLimit = 0) : m_server(serverFileSizeLimit) { }

    void SetUp() override
    {
        ASSERT_TRUE(m_server.Error().isEmpty()) << m_server.Error().toStdString();
        PostgresConnection admin(m_server.Connection(), m_server.Password());
        admin.Execute("CREATE DATABASE archive");
    }

    PostgresSettings Settings(const QString& station) const
    {
        return {true, m_server.Connection(QString::fromLatin1(kArchive)), m_server.Password(), station};
    }

    QString DatabasePath(const QString& name) const { return m_folder.filePath(name + QStringLiteral(".db")); }

    std::unique_ptr<PostgresMirror> Mirror(const QString& path, const PostgresSettings& settings)
    {
        return std::make_unique<PostgresMirror>(
            path, [settings] { return settings; }, ArchiveStation{settings.station, QStringLiteral("console"), {}, {}},
            PostgresMirrorPace{500, 0ms, 10ms, 40ms});
    }

    std::unique_ptr<PostgresConnection> Archive() const
    {
        return std::make_unique<PostgresConnection>(m_server.Connection(QString::fromLatin1(kArchive)),
                                                    m_server.Password());
    }

    long long Count(const char* sql) { return Archive()->Query(sql).front().toLongLong(); }

    // Steps until the queue is empty; how many steps sent a batch.
    static int SendAll(PostgresMirror& mirror)
    {
        int sent = 0;
        for (PostgresMirror::Outcome outcome = mirror.Step(); outcome == PostgresMirror::Outcome::Sent;
             outcome = mirror.Step())
            ++sent;
        return sent;
    }

    PostgresServer m_server;
    QTemporaryDir m_folder;
    const double m_start = *OleDate::FromParts(2026, 3, 28, 22, 0);
};

TEST_F(PostgresMirrorTest, TwoStationsFillOneArchiveWithEveryColumnOfTheirRows)
{
    // North's rows were queued by their downloads; south's archive is there
    // before the mirror was enabled, and goes once as a whole.
    StoreLocally(DatabasePath(QStringLiteral("north")), Records(m_start, 1200, 1), &QueueForMirror);
    StoreLocally(DatabasePath(QStringLiteral("south")), Records(m_start + 0.5, 700, 2));

    const auto north = Mirror(DatabasePath(QStringLiteral("north")), Settings(QStringLiteral("north")));
    const auto south = Mirror(DatabasePath(QStringLiteral("south")), Settings(QStringLiteral("south")));
    EXPECT_EQ(SendAll(*north), 3);
    EXPECT_EQ(SendAll(*south), 2);
    EXPECT_EQ(north->Waiting(), 0);
    EXPECT_EQ(south->Step(), PostgresMirror::Outcome::Idle);

    const auto archive = Archive();
    EXPECT_EQ(ArchiveRows(*archive, QStringLiteral("north")), LocalRows(DatabasePath(QStringLiteral("north"))));
    EXPECT_EQ(ArchiveRows(*archive, QStringLiteral("south")), LocalRows(DatabasePath(QStringLiteral("south"))));
    EXPECT_EQ(Count("SELECT count(*) FROM stations WHERE console_name = 'console' AND first_seen < last_seen"), 2);

    // A later download's rows follow.
    StoreLocally(DatabasePath(QStringLiteral("north")), Records(m_start + 10, 3, 1), &QueueForMirror);
    EXPECT_EQ(SendAll(*north), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM records WHERE station = 'north'"), 1203);
}

TEST_F(PostgresMirrorTest, ABatchSentAgainAfterACrashStoresNothingTwice)
{
    const QString path = DatabasePath(QStringLiteral("north"));
    StoreLocally(path, Records(m_start, 800, 1), &QueueForMirror);
    {
        // As a mirror killed after the server's commit and before the queue heard of it.
        const auto queue = MirrorQueue::Open(path);
        const auto archive = Archive();
        PostgresArchive::Prepare(*archive);
        PostgresBatch batch(*archive, {QStringLiteral("north"), {}, {}, {}});
        queue->ReadOldest(500, [&batch](const MirrorRow& row) { batch.Add(row); });
        EXPECT_EQ(batch.Commit(), 500);
    }
    const auto mirror = Mirror(path, Settings(QStringLiteral("north")));
    EXPECT_EQ(SendAll(*mirror), 2);
    EXPECT_EQ(Count("SELECT count(*) FROM records"), 800);
    EXPECT_EQ(ArchiveRows(*Archive(), QStringLiteral("north")), LocalRows(path));
}

TEST_F(PostgresMirrorTest, AMirrorKilledAfterTheServersCommitSendsThatBatchAgainAndTheArchiveKeepsEachRowOnce)
{
    const QString path = DatabasePath(QStringLiteral("north"));
    StoreLocally(path, Records(m_start, 1300, 1), &QueueForMirror);
    const PostgresSettings settings = Settings(QStringLiteral("north"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SKYRILL_ARCHIVE_PASSWORD"), settings.password);
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(SKYRILL_MIRROR_KILL_CHILD), {path, settings.connection, settings.station});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    while (!said.contains("committed") && child.waitForReadyRead(60'000))
        said += child.readAllStandardOutput();
    ASSERT_TRUE(said.contains("committed")) << child.readAllStandardError().toStdString();
    child.kill(); // SIGKILL: the first 1,000 rows are on the server and still in the queue
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(Count("SELECT count(*) FROM records"), 1000);
    EXPECT_EQ(MirrorQueue::Open(path)->Count(), 1300);

    // Started again, it sends them once more with the 300 after them, in one batch.
    PostgresMirror mirror(
        path, [settings] { return settings; }, ArchiveStation{settings.station, {}, {}, {}},
        PostgresMirrorPace{2000, 0ms, 10ms, 40ms});
    EXPECT_EQ(SendAll(mirror), 1);
    EXPECT_EQ(mirror.Waiting(), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM records"), 1300);
    EXPECT_EQ(ArchiveRows(*Archive(), QStringLiteral("north")), LocalRows(path));
}

TEST_F(PostgresMirrorTest, TheProgressCountsWhatTheServerConfirmedOfWhatWaitedUntilNothingWaits)
{
    const QString path = DatabasePath(QStringLiteral("north"));
    StoreLocally(path, Records(m_start, 1200, 1), &QueueForMirror);
    const auto progress = std::make_shared<MirrorProgress>();
    const PostgresSettings settings = Settings(QStringLiteral("north"));
    PostgresMirror mirror(path, [settings] { return settings; }, ArchiveStation{settings.station, {}, {}, {}},
                          PostgresMirrorPace{500, 0ms, 10ms, 40ms}, {progress, {}});
    using Counts = MirrorProgress::Counts;
    std::vector<Counts> seen;
    for (PostgresMirror::Outcome outcome = mirror.Step(); outcome == PostgresMirror::Outcome::Sent;
         outcome = mirror.Step())
        seen.push_back(progress->Read());
    EXPECT_EQ(seen, (std::vector<Counts>{{500, 700}, {1000, 200}, {0, 0}}));

    // Rows that wait while the server is away count from nothing sent.
    StoreLocally(path, Records(m_start + 10, 30, 1), &QueueForMirror);
    ASSERT_TRUE(m_server.Stop()) << m_server.Error().toStdString();
    EXPECT_EQ(mirror.Step(), PostgresMirror::Outcome::Failed);
    EXPECT_EQ(progress->Read(), (Counts{0, 30}));
}

TEST_F(PostgresMirrorTest, AServerAwayIsTriedAgainLaterWithAGrowingWaitAndLosesNothing)
{
    const QString path = DatabasePath(QStringLiteral("north"));
    StoreLocally(path, Records(m_start, 600, 1), &QueueForMirror);
    const auto mirror = Mirror(path, Settings(QStringLiteral("north")));
    EXPECT_EQ(mirror->Step(), PostgresMirror::Outcome::Sent);

    ASSERT_TRUE(m_server.Stop()) << m_server.Error().toStdString();
    EXPECT_EQ(mirror->Step(), PostgresMirror::Outcome::Failed);
    EXPECT_EQ(mirror->WaitAfter(PostgresMirror::Outcome::Failed), 10ms);
    EXPECT_EQ(mirror->Step(), PostgresMirror::Outcome::Failed);
    EXPECT_EQ(mirror->WaitAfter(PostgresMirror::Outcome::Failed), 20ms);
    const StoredUploadStatus status = UploadStore::Open(path)->Status(kSharedArchiveService);
    EXPECT_EQ(status.failuresInARow, 2);
    EXPECT_TRUE(status.failureReason.startsWith(QStringLiteral("Cannot connect to the archive: ")))
        << status.failureReason.toStdString();
    EXPECT_FALSE(status.failureReason.contains(QLatin1Char('\n')));
    EXPECT_EQ(mirror->Waiting(), 100);
    QString error;
    const QString report = UploadStatusText(*ReadUploadStatuses(path, &error));
    EXPECT_TRUE(report.contains(QStringLiteral("Shared archive (PostgreSQL): 100 waiting"))) << report.toStdString();

    ASSERT_TRUE(m_server.Start()) << m_server.Error().toStdString();
    EXPECT_EQ(SendAll(*mirror), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM records"), 600);
    EXPECT_EQ(UploadStore::Open(path)->Status(kSharedArchiveService).failuresInARow, 0);
}

TEST_F(PostgresMirrorTest, ARefusedPasswordOrANewerArchiveStopsTheMirrorUntilTheSettingsChange)
{
    const QString path = DatabasePath(QStringLiteral("north"));
    StoreLocally(path, Records(m_start, 10, 1), &QueueForMirror);
    PostgresSettings settings = Settings(QStringLiteral("north"));
    settings.password = QStringLiteral("not-the-password");
    auto current = std::make_shared<PostgresSettings>(settings);
    PostgresMirror mirror(
        path, [current] { return *current; }, ArchiveStation{QStringLiteral("north"), {}, {}, {}},
        PostgresMirrorPace{500, 0ms, 10ms, 40ms});

    EXPECT_EQ(mirror.Step(), PostgresMirror::Outcome::Blocked);
    EXPECT_EQ(mirror.Step(), PostgresMirror::Outcome::Blocked);
    StoredUploadStatus status = UploadStore::Open(path)->Status(kSharedArchiveService);
    EXPECT_EQ(status.block, static_cast<int>(UploadBlock::Rejected));
    EXPECT_TRUE(status.blockReason.contains(QStringLiteral("password authentication failed")))
        << status.blockReason.toStdString();
    EXPECT_FALSE(status.blockReason.contains(settings.password));
    EXPECT_EQ(status.failuresInARow, 1); // the second step did not even try

    // A password inside the connection string is refused before it goes anywhere.
    current->password = m_server.Password();
    current->connection += QStringLiteral(" password=") + m_server.Password();
    EXPECT_EQ(mirror.Step(), PostgresMirror::Outcome::Blocked);
    EXPECT_FALSE(UploadStore::Open(path)->Status(kSharedArchiveService).blockReason.contains(m_server.Password()));

    // A newer program's archive is left alone.
    *current = Settings(QStringLiteral("north"));
    {
        const auto archive = Archive();
        PostgresArchive::Prepare(*archive);
        archive->Execute("INSERT INTO schema_version VALUES (99)");
    }
    EXPECT_EQ(mirror.Step(), PostgresMirror::Outcome::Blocked);
    EXPECT_TRUE(UploadStore::Open(path)->Status(kSharedArchiveService).blockReason.contains(QStringLiteral("99")));
    Archive()->Execute("DELETE FROM schema_version WHERE version = 99");

    current->station = QStringLiteral("north2"); // settings saved anew
    EXPECT_EQ(mirror.Step(), PostgresMirror::Outcome::Sent);
    EXPECT_EQ(UploadStore::Open(path)->Status(kSharedArchiveService).block, 0);
    EXPECT_EQ(Count("SELECT count(*) FROM records"), 10);
}

TEST_F(PostgresMirrorTest, TheProgramsMirrorQueuesEachDownloadInItsTransactionAndSendsItAfterTheCommit)
{
    const QString settingsPath = m_folder.filePath(QStringLiteral("Main.ini"));
    QFile settings(settingsPath);
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QStringLiteral("[PostgreSQL]\r\nEnabled=1\r\nConnection=%1\r\nPassword=%2\r\nStation=north\r\n")
                       .arg(Settings({}).connection, m_server.Password())
                       .toUtf8());
    settings.close();
    const QString path = DatabasePath(QStringLiteral("north"));
    StoreLocally(path, Records(m_start, 20, 1)); // before the mirror: sent once as the archive

    PostgresMirrorService service(path, settingsPath, {});
    const auto sink = service.Sink();
    StoreLocally(
        path, Records(m_start + 1, 30, 1),
        [&sink](RecordsTransaction& transaction, std::span<const StoredRecord> rows) {
            sink->OnRecordsStored(transaction, rows);
        },
        [&sink](std::span<const StoredRecord> rows) { sink->OnRecordsCommitted(rows); });
    // The download's rows wait in the queue from its commit on, until the server has them.
    const auto queue = MirrorQueue::Open(path);
    const auto status = UploadStore::Open(path);
    const QDeadlineTimer deadline(30000);
    while ((queue->Count() > 0 || !status->Status(kSharedArchiveService).lastSuccess) && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(ArchiveRows(*Archive(), QStringLiteral("north")), LocalRows(path));
}

// The mirror reaches the server through a relay that the test tells to cut
// every connection; its batches of 20,000 rows are some 7 MB of COPY data
// each, sent in many pieces.
class PostgresMirrorThroughACut : public PostgresMirrorTest {
protected:
    static constexpr int kRows = 60'000;
    static constexpr int kBatchRows = 20'000;

    void SetUp() override
    {
        PostgresMirrorTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(m_relay.Port(), 0);
        StoreLocally(m_path, Records(m_start, kRows, 1), &QueueForMirror);
        PostgresSettings settings = Settings(QStringLiteral("north"));
        settings.connection.replace(QStringLiteral("port=%1").arg(m_server.Port()),
                                    QStringLiteral("port=%1").arg(m_relay.Port()));
        m_mirror = std::make_unique<PostgresMirror>(
            m_path, [settings] { return settings; }, ArchiveStation{settings.station, {}, {}, {}},
            PostgresMirrorPace{kBatchRows, 0ms, 10ms, 40ms});
    }

    // The failure is told as a lost connection, in one line, and tried again
    // later with a wait that grows with each failure in a row.
    void ExpectALostConnection(int failuresInARow)
    {
        const StoredUploadStatus status = UploadStore::Open(m_path)->Status(kSharedArchiveService);
        EXPECT_EQ(status.failuresInARow, failuresInARow);
        EXPECT_TRUE(status.failureReason.startsWith(QStringLiteral("Lost the connection to the archive: ")))
            << status.failureReason.toStdString();
        EXPECT_FALSE(status.failureReason.contains(QLatin1Char('\n')));
        EXPECT_EQ(status.block, 0);
        EXPECT_EQ(m_mirror->WaitAfter(PostgresMirror::Outcome::Failed), 10ms * (1 << (failuresInARow - 1)));
    }

    void ExpectEveryRowOnceAndNothingWaiting()
    {
        EXPECT_EQ(m_mirror->Waiting(), 0);
        EXPECT_EQ(Count("SELECT count(*) FROM records"), kRows);
        EXPECT_EQ(ArchiveRows(*Archive(), QStringLiteral("north")), LocalRows(m_path));
        EXPECT_EQ(UploadStore::Open(m_path)->Status(kSharedArchiveService).failuresInARow, 0);
    }

    CuttingRelay m_relay{m_server.Port()};
    const QString m_path = DatabasePath(QStringLiteral("north"));
    std::unique_ptr<PostgresMirror> m_mirror;
};

TEST_F(PostgresMirrorThroughACut, ACutInTheMiddleOfABatchsCopyIsTriedAgainWithAGrowingWaitAndStoresEveryRowOnce)
{
    for (int cut = 1; cut <= 2; ++cut) {
        m_relay.CutAfterClientSent(1024 * 1024);
        EXPECT_EQ(m_mirror->Step(), PostgresMirror::Outcome::Failed);
        EXPECT_EQ(m_relay.Cuts(), cut);
        ExpectALostConnection(cut);
    }
    EXPECT_EQ(Count("SELECT count(*) FROM records"), 0);
    EXPECT_EQ(m_mirror->Waiting(), kRows);

    EXPECT_EQ(SendAll(*m_mirror), 3);
    ExpectEveryRowOnceAndNothingWaiting();
}

TEST_F(PostgresMirrorThroughACut, ACutBeforeTheCommitsAnswerSendsThatBatchAgainAndStoresNothingTwice)
{
    // The connection and its tables are made: the next COMMIT is the second batch's.
    EXPECT_EQ(m_mirror->Step(), PostgresMirror::Outcome::Sent);
    m_relay.CutServersAnswerTo(QByteArrayLiteral("COMMIT"));
    EXPECT_EQ(m_mirror->Step(), PostgresMirror::Outcome::Failed);
    EXPECT_EQ(m_relay.Cuts(), 1);
    ExpectALostConnection(1);
    // The server has the second batch, and the queue still holds it.
    EXPECT_EQ(Count("SELECT count(*) FROM records"), 2 * kBatchRows);
    EXPECT_EQ(m_mirror->Waiting(), kRows - kBatchRows);

    EXPECT_EQ(SendAll(*m_mirror), 2);
    ExpectEveryRowOnceAndNothingWaiting();
}

// A server whose files can grow to 4 MiB and half a block, no further.
class PostgresMirrorOnAFullDisk : public PostgresMirrorTest {
protected:
    PostgresMirrorOnAFullDisk() : PostgresMirrorTest(4 * 1024 * 1024 + 4096) { }
};

TEST_F(PostgresMirrorOnAFullDisk, AFullDiskIsTriedAgainWithAGrowingWaitAndLosesNothing)
{
    const QString path = DatabasePath(QStringLiteral("north"));
    StoreLocally(path, Records(m_start, 600, 1), &QueueForMirror);
    const auto mirror = Mirror(path, Settings(QStringLiteral("north")));
    EXPECT_EQ(mirror->Step(), PostgresMirror::Outcome::Sent);

    // Copies of a row under another station's name fill records' file up to
    // the limit (and leave it full of dead rows, which nothing frees until
    // VACUUM); whole rows, so that the table fills long before its indexes.
    const auto archive = Archive();
    archive->Execute("ALTER TABLE records SET (autovacuum_enabled = off)");
    archive->Execute("SET work_mem = '64MB'"); // the series stays in memory: only the table reaches the limit
    std::string copies = "INSERT INTO records SELECT 'filler', time + g * interval '1 second'";
    for (std::size_t i = 0; i < RecordFields::kAll.size(); ++i)
        if (RecordFields::kAll[i].name != RecordFields::Time)
            copies += ", " + PostgresArchive::ColumnName(i).toStdString();
    copies += " FROM (SELECT * FROM records LIMIT 1) AS row, generate_series(1, 200000) AS g";
    try {
        archive->Execute(copies.c_str());
        FAIL() << "the table never filled";
    } catch (const PostgresError& error) {
        ASSERT_EQ(error.Failure(), PostgresFailure::ServerFull) << error.Line().toStdString();
    }

    EXPECT_EQ(mirror->Step(), PostgresMirror::Outcome::Failed);
    EXPECT_EQ(mirror->WaitAfter(PostgresMirror::Outcome::Failed), 10ms);
    EXPECT_EQ(mirror->Step(), PostgresMirror::Outcome::Failed);
    EXPECT_EQ(mirror->WaitAfter(PostgresMirror::Outcome::Failed), 20ms);
    const StoredUploadStatus status = UploadStore::Open(path)->Status(kSharedArchiveService);
    EXPECT_TRUE(
        status.failureReason.startsWith(QStringLiteral("The archive's server has no room left: could not extend file")))
        << status.failureReason.toStdString();
    EXPECT_FALSE(status.failureReason.contains(QLatin1Char('\n')));
    EXPECT_EQ(mirror->Waiting(), 100);

    archive->Execute("VACUUM records");
    EXPECT_EQ(SendAll(*mirror), 1);
    EXPECT_EQ(ArchiveRows(*archive, QStringLiteral("north")), LocalRows(path));
    EXPECT_EQ(UploadStore::Open(path)->Status(kSharedArchiveService).failuresInARow, 0);
}

} // namespace
