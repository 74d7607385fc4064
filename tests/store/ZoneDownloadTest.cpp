// Runs with TZ set by CTest (Europe/Berlin or America/New_York): the
// process's own zone is the PC's zone the download and the upgrade read.

#include "support/SimulatedConsole.h"
#include "support/StoreTestSupport.h"

#include "station/StationData.h"
#include "store/DatabaseSchema.h"
#include "store/HistoryDownloader.h"
#include "store/LocalTimeOffsets.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "tools/simulator/CoreApplicationForTests.h"
#include "upload/ObservationFromRecord.h"

#include <QTimeZone>

#include <chrono>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The zone's changes of 2024 as its rules have them.
struct ZoneChanges {
    QByteArray zone;
    QDate autumn;
    int repeatedHour; // the local hour that occurs twice
    int summerOffset; // minutes
    int winterOffset;
    QDate spring;
    int skippedHour; // the local hour that never occurs
};

const ZoneChanges kZones[] = {
    {"Europe/Berlin", QDate(2024, 10, 27), 2, 120, 60, QDate(2024, 3, 31), 2},
    {"America/New_York", QDate(2024, 11, 3), 1, -240, -300, QDate(2024, 3, 10), 2},
};

const ZoneChanges& ThisZone()
{
    const QByteArray zone = qgetenv("TZ");
    for (const ZoneChanges& changes : kZones)
        if (changes.zone == zone)
            return changes;
    throw std::runtime_error("TZ names no zone of this test: " + zone.toStdString());
}

// A wall-clock time as the console writes it (no zone).
QDateTime Wall(QDate date, int hour, int minute)
{
    return QDateTime(date, QTime(hour, minute), QTimeZone::utc());
}

double Serial(const QDateTime& wall)
{
    return *OleDate::FromParts(wall.date().year(), wall.date().month(), wall.date().day(), wall.time().hour(),
                               wall.time().minute());
}

// Every five minutes from `from` up to `to` (excluded).
std::vector<QDateTime> Every5Minutes(const QDateTime& from, const QDateTime& to)
{
    std::vector<QDateTime> times;
    for (QDateTime time = from; time < to; time = time.addSecs(300))
        times.push_back(time);
    return times;
}

class ZoneDownloadTest : public ConsoleStoreTest {
protected:
    void Record(const std::vector<QDateTime>& times)
    {
        for (const QDateTime& time : times) {
            HistoryRecord record = HistoryLayout::SyntheticRecord(m_recorded);
            record.Light = m_recorded;
            record.SetRainTotal(static_cast<std::uint32_t>(500 + m_recorded));
            m_simulator.Console().RecordHistory(record, time);
            ++m_recorded;
        }
    }

    void Download()
    {
        ASSERT_EQ(HistoryDownloader(m_simulator.History(), {QString(), 0ms}).DownloadHistory(m_block),
                  DownloadResult::Completed);
    }

    // Time, offset, kind and light of each row, in the order stored.
    std::vector<WeatherRecord> Rows() const
    {
        SqliteConnection connection(DatabasePath());
        SqliteStatement query(connection, "SELECT Time, UtcOffset, LocalTimeKind, Light FROM Records ORDER BY rowid");
        std::vector<WeatherRecord> rows;
        while (query.Step()) {
            WeatherRecord record;
            record.Time = query.Double(0);
            record.UtcOffset = static_cast<std::int32_t>(query.Integer(1));
            record.LocalTimeKind = static_cast<std::int32_t>(query.Integer(2));
            record.Light = static_cast<float>(query.Double(3));
            rows.push_back(record);
        }
        return rows;
    }

    int m_recorded = 0;
};

TEST(LocalTimeOffsetsTest, TheZoneTellsRepeatedSkippedAndUniqueTimes)
{
    const ZoneChanges& zone = ThisZone();
    const LocalTimeOffsets offsets;
    using Kind = LocalTimeKind;
    struct Case {
        QDateTime wall;
        LocalTimeOffsets::Candidates expected;
    };
    const Case cases[] = {
        {Wall(zone.autumn, zone.repeatedHour - 1, 59), {zone.summerOffset, zone.summerOffset, Kind::Unique}},
        {Wall(zone.autumn, zone.repeatedHour, 0), {zone.summerOffset, zone.winterOffset, Kind::Repeated}},
        {Wall(zone.autumn, zone.repeatedHour, 59), {zone.summerOffset, zone.winterOffset, Kind::Repeated}},
        {Wall(zone.autumn, zone.repeatedHour + 1, 0), {zone.winterOffset, zone.winterOffset, Kind::Unique}},
        {Wall(zone.spring, zone.skippedHour, 30), {zone.winterOffset, zone.winterOffset, Kind::Skipped}},
        {Wall(zone.spring, zone.skippedHour + 1, 0), {zone.summerOffset, zone.summerOffset, Kind::Unique}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall.toString(Qt::ISODate).toStdString());
        const auto found = offsets.CandidatesOf(Serial(c.wall));
        EXPECT_EQ(found.earlier, c.expected.earlier);
        EXPECT_EQ(found.later, c.expected.later);
        EXPECT_EQ(found.kind, c.expected.kind);
    }
}

// One walker remembers the span between transitions it found; every time of
// the year, walked forwards and back, gets what the zone makes of it alone.
TEST(LocalTimeOffsetsTest, TimesWalkedThroughTheYearGetWhatEachGetsAlone)
{
    ThisZone();
    const LocalTimeOffsets walker;
    const QDateTime start = Wall(QDate(2024, 1, 1), 0, 0);
    constexpr int kSteps = 366 * 24 * 3; // every 20 minutes
    const auto check = [&](int step) {
        const QDateTime wall = start.addSecs(step * 20 * 60);
        const auto walked = walker.CandidatesOf(Serial(wall));
        const auto alone = LocalTimeOffsets().CandidatesOf(Serial(wall));
        ASSERT_TRUE(walked.earlier == alone.earlier && walked.later == alone.later && walked.kind == alone.kind)
            << wall.toString(Qt::ISODate).toStdString();
    };
    for (int step = 0; step < kSteps; ++step)
        ASSERT_NO_FATAL_FAILURE(check(step));
    for (int step = kSteps - 1; step >= 0; --step)
        ASSERT_NO_FATAL_FAILURE(check(step));
}

// The console's clock goes back an hour at the end of the repeated hour; the
// PC downloads once in the middle (`split` records recorded before it).
class AutumnTest : public ZoneDownloadTest, public ::testing::WithParamInterface<int> { };

TEST_P(AutumnTest, BothRecordsOfTheRepeatedHourAreKeptWithTheirOwnUtcTimes)
{
    const ZoneChanges& zone = ThisZone();
    std::vector<QDateTime> times
        = Every5Minutes(Wall(zone.autumn, zone.repeatedHour - 1, 0), Wall(zone.autumn, zone.repeatedHour + 1, 0));
    const std::vector<QDateTime> again
        = Every5Minutes(Wall(zone.autumn, zone.repeatedHour, 0), Wall(zone.autumn, zone.repeatedHour + 1, 30));
    times.insert(times.end(), again.begin(), again.end());
    const auto split = times.begin() + GetParam();
    Record({times.begin(), split});
    Download();
    Record({split, times.end()});
    Download();

    const std::vector<WeatherRecord> rows = Rows();
    ASSERT_EQ(rows.size(), times.size());
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT count(*) FROM SetAsideRecords"), 0);
    std::optional<qint64> previousUtc;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(times[i].toString(Qt::ISODate).toStdString() + " #" + std::to_string(i));
        const WeatherRecord& row = rows[i];
        EXPECT_EQ(static_cast<int>(row.Light), static_cast<int>(i));
        EXPECT_NEAR(row.Time, Serial(times[i]), 1e-8);
        const bool repeated = times[i].time().hour() == zone.repeatedHour;
        const bool firstPass = i < 24;
        EXPECT_EQ(row.UtcOffset, firstPass ? zone.summerOffset : zone.winterOffset);
        EXPECT_EQ(row.LocalTimeKind, static_cast<int>(repeated ? LocalTimeKind::Repeated : LocalTimeKind::Unique));
        // What an upload sends: strictly increasing, five minutes apart.
        const auto observation = HistoryObservation(row, std::nullopt);
        ASSERT_TRUE(observation);
        if (previousUtc) {
            EXPECT_EQ(observation->utcSeconds - *previousUtc, 300);
        }
        previousUtc = observation->utcSeconds;
    }
}

// Splits: in the first pass of the repeated hour, and in the second.
INSTANTIATE_TEST_SUITE_P(Splits, AutumnTest, ::testing::Values(18, 27));

TEST_F(ZoneDownloadTest, AConsoleThatKeptWinterTimeWritesTheSkippedHourAsItIsAndFlagged)
{
    const ZoneChanges& zone = ThisZone();
    const std::vector<QDateTime> times
        = Every5Minutes(Wall(zone.spring, zone.skippedHour - 1, 30), Wall(zone.spring, zone.skippedHour + 1, 30));
    Record(times);
    Download();

    const std::vector<WeatherRecord> rows = Rows();
    ASSERT_EQ(rows.size(), times.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(times[i].toString(Qt::ISODate).toStdString());
        const int hour = times[i].time().hour();
        EXPECT_NEAR(rows[i].Time, Serial(times[i]), 1e-8);
        EXPECT_EQ(rows[i].LocalTimeKind,
                  static_cast<int>(hour == zone.skippedHour ? LocalTimeKind::Skipped : LocalTimeKind::Unique));
        EXPECT_EQ(rows[i].UtcOffset, hour > zone.skippedHour ? zone.summerOffset : zone.winterOffset);
    }
}

TEST_F(ZoneDownloadTest, TheUpgradeFillsTheOffsetsOfRowsAnEarlierProgramStored)
{
    const ZoneChanges& zone = ThisZone();
    std::vector<QDateTime> times
        = Every5Minutes(Wall(zone.autumn, zone.repeatedHour, 30), Wall(zone.autumn, zone.repeatedHour + 1, 0));
    const std::vector<QDateTime> again
        = Every5Minutes(Wall(zone.autumn, zone.repeatedHour, 0), Wall(zone.autumn, zone.repeatedHour + 1, 10));
    times.insert(times.end(), again.begin(), again.end());
    m_store.Close();
    {
        // A file as the program of the version before left it.
        SqliteConnection database(DatabasePath());
        database.Execute("DROP TABLE SetAsideRecords");
        database.Execute("ALTER TABLE Records DROP COLUMN UtcOffset");
        database.Execute("ALTER TABLE Records DROP COLUMN LocalTimeKind");
        // Version 6, the last before the offsets (later steps run after them).
        database.Execute("PRAGMA user_version = 6");
        SqliteStatement insert(database, "INSERT INTO Records (Time, Light) VALUES (?1, ?2)");
        for (std::size_t i = 0; i < times.size(); ++i) {
            insert.Reset();
            insert.Bind(1, Serial(times[i]));
            insert.Bind(2, static_cast<long long>(i));
            insert.Step();
        }
    }
    ASSERT_EQ(m_store.Open(DatabasePath()), 0);
    EXPECT_EQ(QueryNumber(DatabasePath(), "PRAGMA user_version"), DatabaseSchema::kCurrentVersion);
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT count(*) FROM SetAsideRecords"), 0);

    const std::vector<WeatherRecord> rows = Rows();
    ASSERT_EQ(rows.size(), times.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(times[i].toString(Qt::ISODate).toStdString());
        const bool firstPass = i < 6;
        const bool repeated = times[i].time().hour() == zone.repeatedHour;
        EXPECT_EQ(rows[i].UtcOffset, firstPass ? zone.summerOffset : zone.winterOffset);
        EXPECT_EQ(rows[i].LocalTimeKind, static_cast<int>(repeated ? LocalTimeKind::Repeated : LocalTimeKind::Unique));
    }
}

} // namespace
