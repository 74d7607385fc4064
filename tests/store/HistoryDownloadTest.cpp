#include "support/SimulatedConsole.h"
#include "support/StoreTestSupport.h"

#include "settings/PrivateProfile.h"
#include "station/StationData.h"
#include "store/DailySummaryTable.h"
#include "store/DatabaseRepair.h"
#include "store/HistoryDownloader.h"
#include "store/ReadingSinks.h"
#include "store/RecordsTransaction.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "tools/simulator/CoreApplicationForTests.h"

#include <QDir>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

struct StoredRow {
    double time;
    int no, page, pageNo, rcount, interval, index;
    float rain, rainTotals;
};

const QDateTime kFirstRecordTime(QDate(2024, 5, 1), QTime(12, 0));

// The record at a layout index: plausible weather, the index as its light
// (so a stored row tells where it came from) and the given rain counter.
std::function<HistoryRecord(int)> Indexed(std::function<std::uint32_t(int)> counter)
{
    return [counter](int index) {
        HistoryRecord record = HistoryLayout::SyntheticRecord(index);
        record.Light = index;
        record.SetRainTotal(counter(index));
        return record;
    };
}

HistoryLayout Layout(int oldestPage, int newestPage, int recordsInNewestPage)
{
    HistoryLayout layout;
    layout.oldestPage = oldestPage;
    layout.newestPage = newestPage;
    layout.recordsInNewestPage = recordsInNewestPage;
    layout.firstRecordTime = kFirstRecordTime;
    layout.makeRecord = Indexed([](int index) { return static_cast<std::uint32_t>(1000 + 3 * index); });
    return layout;
}

double TimeOfIndex(int index, int intervalSeconds)
{
    return OleDate::AddSeconds(OleDate::FromQDateTime(kFirstRecordTime), static_cast<double>(index) * intervalSeconds);
}

class DownloadTest : public ConsoleStoreTest {
protected:
    QString SettingsPath() const { return m_folder.filePath(QStringLiteral("Main.ini")); }

    DownloadResult Download()
    {
        m_simulator.Console().ResetCounters();
        return HistoryDownloader(m_simulator.History(), {SettingsPath(), 0ms}).DownloadHistory(m_block);
    }

    std::vector<StoredRow> Rows() const { return RowsOf(DatabasePath()); }

    static std::vector<StoredRow> RowsOf(const QString& path, const std::string& table = "Records")
    {
        SqliteConnection connection(path);
        SqliteStatement query(connection,
                              "SELECT Time, No, Page, PageNo, Rcount, Interval, Light, Rain, RainTotals"
                              " FROM "
                                  + table + " ORDER BY rowid");
        std::vector<StoredRow> rows;
        while (query.Step())
            rows.push_back({query.Double(0), static_cast<int>(query.Integer(1)), static_cast<int>(query.Integer(2)),
                            static_cast<int>(query.Integer(3)), static_cast<int>(query.Integer(4)),
                            static_cast<int>(query.Integer(5)), static_cast<int>(query.Double(6)),
                            static_cast<float>(query.Double(7)), static_cast<float>(query.Double(8))});
        return rows;
    }

    // The stored position: page and record of the newest stored record.
    std::pair<int, int> StoredPosition() const
    {
        return {static_cast<int>(QueryNumber(DatabasePath(), "SELECT m_nPage FROM Param")),
                static_cast<int>(QueryNumber(DatabasePath(), "SELECT m_nPage_Record FROM Param"))};
    }

    // Stores a position as an earlier download would have left it.
    void StorePosition(int page, int record, int rainCounter)
    {
        m_params.m_nPage = page;
        m_params.m_nPage_Record = record;
        m_params.RainCounter = rainCounter;
        ASSERT_EQ(m_store.SaveParam(), 0);
    }

    // Layout indexes of the stored rows, in storing order.
    std::vector<int> Indexes() const
    {
        std::vector<int> indexes;
        for (const StoredRow& row : Rows())
            indexes.push_back(row.index);
        return indexes;
    }

    static std::vector<int> Range(int first, int last)
    {
        std::vector<int> values;
        for (int value = first; value <= last; ++value)
            values.push_back(value);
        return values;
    }
};

} // namespace

TEST_F(DownloadTest, FirstDownloadOfUnwrappedMemoryStoresEveryRecordOnceInOrder)
{
    m_simulator.Console().LayOutHistory(Layout(1, 3, 10));
    ASSERT_EQ(Download(), DownloadResult::Completed);

    const std::vector<StoredRow> rows = Rows();
    ASSERT_THAT(rows, SizeIs(74));
    for (int i = 0; i < 74; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].index, i);
        EXPECT_EQ(rows[i].no, i);
        EXPECT_EQ(rows[i].page, 1 + i / 32);
        EXPECT_EQ(rows[i].pageNo, 1 + i % 32);
        EXPECT_EQ(rows[i].interval, 300);
        EXPECT_NEAR(rows[i].time, TimeOfIndex(i, 300), 1e-8);
        EXPECT_EQ(rows[i].rcount, 1000 + 3 * i);
        // Without a stored counter the first record has no rain of its own.
        EXPECT_FLOAT_EQ(rows[i].rain, i == 0 ? 0.0F : 0.3F);
    }
    EXPECT_FLOAT_EQ(rows.back().rainTotals, 73 * 0.3F);
    EXPECT_EQ(StoredPosition(), std::make_pair(3, 10));
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT RainCounter FROM Param"), 1000 + 3 * 73);
    EXPECT_NEAR(QueryNumber(DatabasePath(), "SELECT RecordTime FROM Param"), OleDate::Now(), 60 * OleDate::kOneSecond);
    // The header, then one block per eight records: four for each full page, two for the ten of page 3.
    EXPECT_EQ(m_simulator.MemoryReads(), 9 + 4 + 4 + 2);
    EXPECT_EQ(PrivateProfile::ReadString(SettingsPath(), QStringLiteral("Check"), QStringLiteral("Check")),
              QStringLiteral("0"));
    EXPECT_EQ(m_block.Download.CheckPending, 0);
    EXPECT_EQ(m_block.Download.FetchedCount, 74);
    EXPECT_EQ(m_block.Download.RainDoneCount, 74);
    EXPECT_EQ(m_block.Download.Downloading, 0);
}

TEST_F(DownloadTest, NextDownloadFetchesOnlyWhatTheConsoleRecordedSince)
{
    m_simulator.Console().LayOutHistory(Layout(1, 3, 10));
    ASSERT_EQ(Download(), DownloadResult::Completed);
    ASSERT_EQ(Download(), DownloadResult::Completed); // nothing new: the position is written again, no record
    EXPECT_EQ(m_simulator.MemoryReads(), 9);
    EXPECT_THAT(Rows(), SizeIs(74));

    for (int index = 74; index < 74 + 40; ++index) {
        HistoryRecord record = Indexed([](int i) { return static_cast<std::uint32_t>(1000 + 3 * i); })(index);
        m_simulator.Console().RecordHistory(record, kFirstRecordTime.addSecs(300 * index));
    }
    ASSERT_EQ(Download(), DownloadResult::Completed);
    const std::vector<StoredRow> rows = Rows();
    ASSERT_THAT(rows, SizeIs(114));
    EXPECT_EQ(Indexes(), Range(0, 113));
    EXPECT_EQ(rows[74].no, 0);
    EXPECT_EQ(rows[74].page, 3);
    EXPECT_EQ(rows[74].pageNo, 11);
    EXPECT_FLOAT_EQ(rows[74].rain, 0.3F); // counted from the stored counter
    EXPECT_FLOAT_EQ(rows.back().rainTotals, 113 * 0.3F);
    EXPECT_EQ(StoredPosition(), std::make_pair(4, 18));
}

TEST_F(DownloadTest, WrappedMemoryWithPageOneErasedAndNoStoredPosition)
{
    m_simulator.Console().LayOutHistory(Layout(2, 111, 32));
    ASSERT_EQ(Download(), DownloadResult::Completed);
    EXPECT_EQ(Indexes(), Range(0, 110 * 32 - 1));
    EXPECT_EQ(Rows().front().page, 2);
    EXPECT_EQ(StoredPosition(), std::make_pair(111, 32));
    EXPECT_EQ(m_simulator.MemoryReads(), 9 + 110 * 4);
}

TEST_F(DownloadTest, WrappedMemoryFromAStoredPositionInTheOlderTail)
{
    // Newest page 5, page 6 erased, pages 7..111 older than page 1.
    m_simulator.Console().LayOutHistory(Layout(7, 5, 12));
    const int indexOf50_10 = (50 - 7) * 32 + 9;
    StorePosition(50, 10, 1000 + 3 * indexOf50_10);
    ASSERT_EQ(Download(), DownloadResult::Completed);

    const std::vector<StoredRow> rows = Rows();
    EXPECT_EQ(Indexes(), Range(indexOf50_10 + 1, (111 - 7 + 1) * 32 + 4 * 32 + 11));
    EXPECT_EQ(rows.front().page, 50);
    EXPECT_EQ(rows.front().pageNo, 11);
    EXPECT_FLOAT_EQ(rows.front().rain, 0.3F);
    EXPECT_EQ(rows.back().page, 5);
    EXPECT_EQ(rows.back().pageNo, 12);
    EXPECT_EQ(StoredPosition(), std::make_pair(5, 12));
    // Forced reads: the first record, then page 1 after page 111; the rest eight records a block.
    EXPECT_EQ(m_simulator.MemoryReads(), 9 + 3 + 61 * 4 + 4 * 4 + 2);
}

TEST_F(DownloadTest, TheLastRecordOfTheMemoryIsReadAtTheEndOfTheAddressRange)
{
    m_simulator.Console().LayOutHistory(Layout(2, 111, 32));
    StorePosition(111, 31, 0);
    ASSERT_EQ(Download(), DownloadResult::Completed);
    EXPECT_THAT(Indexes(), ElementsAre(110 * 32 - 1));
    EXPECT_EQ(Rows().front().pageNo, 32);
}

TEST_F(DownloadTest, MemoryClearedSinceTheLastDownloadIsFetchedFromItsStart)
{
    m_simulator.Console().LayOutHistory(Layout(1, 3, 10));
    ASSERT_EQ(Download(), DownloadResult::Completed);
    HistoryLayout refilled = Layout(1, 1, 5);
    refilled.firstRecordTime = kFirstRecordTime.addDays(1);
    m_simulator.Console().LayOutHistory(refilled);
    ASSERT_EQ(Download(), DownloadResult::Completed);
    EXPECT_THAT(Rows(), SizeIs(74 + 5));
    EXPECT_EQ(Rows().back().page, 1);
    EXPECT_EQ(StoredPosition(), std::make_pair(1, 5));
}

TEST_F(DownloadTest, EmptyMemoryStoresTheLiveCounterInTenthsOfAMillimetre)
{
    m_block.Current.RainTotals = 1873.9F;
    ASSERT_EQ(Download(), DownloadResult::Completed);
    EXPECT_THAT(Rows(), IsEmpty());
    EXPECT_EQ(StoredPosition(), std::make_pair(1, 0));
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT RainCounter FROM Param"), 18739);

    // The first record after that counts its rain from the live counter.
    HistoryRecord record = HistoryLayout::SyntheticRecord(0);
    record.SetRainTotal(18745);
    m_simulator.Console().RecordHistory(record, kFirstRecordTime);
    ASSERT_EQ(Download(), DownloadResult::Completed);
    ASSERT_THAT(Rows(), SizeIs(1));
    EXPECT_FLOAT_EQ(Rows().front().rain, 0.6F);
}

struct IntervalCase {
    int value, unit, seconds;

    friend void PrintTo(const IntervalCase& c, std::ostream* out) { *out << c.value << " in unit " << c.unit; }
};

class IntervalTest : public DownloadTest, public ::testing::WithParamInterface<IntervalCase> { };

TEST_P(IntervalTest, RecordsAreStampedAtTheirPagesInterval)
{
    HistoryLayout layout = Layout(1, 2, 4);
    layout.intervalValue = GetParam().value;
    layout.intervalUnit = GetParam().unit;
    m_simulator.Console().LayOutHistory(layout);
    ASSERT_EQ(Download(), DownloadResult::Completed);
    const std::vector<StoredRow> rows = Rows();
    ASSERT_THAT(rows, SizeIs(36));
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(rows[i].interval, GetParam().seconds);
        EXPECT_NEAR(rows[i].time, TimeOfIndex(i, GetParam().seconds), 1e-8) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, IntervalTest,
                         ::testing::Values(IntervalCase{5, 0, 300}, IntervalCase{240, 0, 14400},
                                           IntervalCase{48, 1, 48}, IntervalCase{16, 1, 16}));

TEST_F(DownloadTest, APageHeaderWithAnInvalidIntervalStopsTheDownload)
{
    HistoryLayout layout = Layout(1, 2, 4);
    layout.intervalValue = 241;
    m_simulator.Console().LayOutHistory(layout);
    EXPECT_EQ(Download(), DownloadResult::Failed);
    EXPECT_THAT(Rows(), IsEmpty());
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT count(*) FROM Param"), 0);
}

TEST_F(DownloadTest, APageThatIsNotFullEndsItsBlock)
{
    // Five records at 5 minutes, then the interval changes: the console starts page 2.
    const auto record = Indexed([](int index) { return static_cast<std::uint32_t>(index); });
    for (int index = 0; index < 5; ++index)
        m_simulator.Console().RecordHistory(record(index), kFirstRecordTime.addSecs(300 * index));
    m_simulator.Console().SetRecordingInterval(1, 0);
    const QDateTime secondPage = kFirstRecordTime.addSecs(300 * 5);
    for (int index = 5; index < 17; ++index)
        m_simulator.Console().RecordHistory(record(index), secondPage.addSecs(60 * (index - 5)));

    ASSERT_EQ(Download(), DownloadResult::Completed);
    const std::vector<StoredRow> rows = Rows();
    EXPECT_EQ(Indexes(), Range(0, 16));
    EXPECT_EQ(rows[5].page, 2);
    EXPECT_EQ(rows[5].interval, 60);
    EXPECT_NEAR(rows[16].time, OleDate::AddSeconds(OleDate::FromQDateTime(secondPage), 11 * 60), 1e-8);
    EXPECT_EQ(m_simulator.MemoryReads(), 9 + 1 + 2);
}

// Counter values along a full wrapped memory (3,500 records): the overflow
// bit, a console reset, and jumps of 600 mm in the older tail and in the newer part.
TEST_F(DownloadTest, RainFollowsTheConsoleCounter)
{
    constexpr int kOverflow = 86; // the first counter above 65535
    constexpr int kJumpInTail = 100;
    constexpr int kReset = 2000;
    constexpr int kJumpInNewerPart = 3450; // pages 1..5 hold the last 140 records
    HistoryLayout layout = Layout(7, 5, 12);
    layout.makeRecord = Indexed([](int index) {
        std::uint32_t counter = 65450 + static_cast<std::uint32_t>(index);
        if (index >= kJumpInTail)
            counter += 6000;
        if (index >= kReset)
            counter = static_cast<std::uint32_t>(index - kReset);
        if (index >= kJumpInNewerPart)
            counter += 6000;
        return counter;
    });
    m_simulator.Console().LayOutHistory(layout);
    ASSERT_EQ(Download(), DownloadResult::Completed);

    const std::vector<StoredRow> rows = Rows();
    ASSERT_THAT(rows, SizeIs(3500));
    EXPECT_FLOAT_EQ(rows[0].rain, 0.0F); // no stored counter: the first record has no predecessor
    EXPECT_FLOAT_EQ(rows[1].rain, 0.1F);
    EXPECT_EQ(rows[kOverflow].rcount, 65536);
    EXPECT_FLOAT_EQ(rows[kOverflow].rain, 0.1F);
    EXPECT_FLOAT_EQ(rows[kJumpInTail].rain, 0.0F);
    EXPECT_FLOAT_EQ(rows[kReset].rain, 0.0F);
    EXPECT_FLOAT_EQ(rows[kReset + 1].rain, 0.1F);
    EXPECT_FLOAT_EQ(rows[kJumpInNewerPart].rain, 600.1F);
    EXPECT_EQ(rows[kJumpInNewerPart].page, 1 + (kJumpInNewerPart - 105 * 32) / 32);
}

TEST_F(DownloadTest, AConsoleFallingSilentMidwayStoresNothingAndTheNextCallEverythingOnce)
{
    m_simulator.Console().LayOutHistory(Layout(1, 3, 10));
    // The header and five blocks are answered, then the console says nothing more.
    m_simulator.Console().InjectFault({.kind = Fault::Kind::Silence, .command = std::uint8_t{0x02}, .after = 9 + 5});
    const DownloadParams before = m_block.Params;
    EXPECT_EQ(Download(), DownloadResult::Failed);
    EXPECT_THAT(Rows(), IsEmpty());
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT count(*) FROM Param"), 0);
    EXPECT_EQ(m_block.Params.m_nPage, before.m_nPage);
    EXPECT_EQ(m_block.Params.RainCounter, before.RainCounter);
    EXPECT_EQ(m_block.Download.CheckPending, 1);

    m_simulator.Console().ClearFaults();
    ASSERT_EQ(Download(), DownloadResult::Completed);
    EXPECT_EQ(Indexes(), Range(0, 73));
    EXPECT_FLOAT_EQ(Rows().front().rain, 0.0F);
}

TEST_F(DownloadTest, ADatabaseErrorWhileStoringRollsTheWholeCallBack)
{
    m_simulator.Console().LayOutHistory(Layout(1, 3, 10));
    ASSERT_EQ(Download(), DownloadResult::Completed);
    for (int index = 74; index < 84; ++index)
        m_simulator.Console().RecordHistory(Layout(1, 1, 1).makeRecord(index), kFirstRecordTime.addSecs(300 * index));
    {
        SqliteConnection connection(DatabasePath());
        connection.Execute("CREATE TRIGGER refuse BEFORE INSERT ON Records WHEN NEW.No = 6"
                           " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }
    EXPECT_EQ(Download(), DownloadResult::Failed);
    EXPECT_THAT(
        m_boxes.TakeTexts(),
        ElementsAre(QStringLiteral("The database %1: disk full").arg(QDir::toNativeSeparators(DatabasePath()))));
    EXPECT_THAT(Rows(), SizeIs(74));
    EXPECT_EQ(StoredPosition(), std::make_pair(3, 10));
    EXPECT_EQ(m_block.Params.m_nPage_Record, 10);

    SqliteConnection(DatabasePath()).Execute("DROP TRIGGER refuse");
    ASSERT_EQ(Download(), DownloadResult::Completed);
    EXPECT_EQ(Indexes(), Range(0, 83));
    EXPECT_FLOAT_EQ(Rows().back().rainTotals, 83 * 0.3F);
}

TEST_F(DownloadTest, WithoutAnOpenDatabaseTheCallFailsAndTellsWhy)
{
    m_simulator.Console().LayOutHistory(Layout(1, 1, 3));
    m_store.Close();
    EXPECT_EQ(Download(), DownloadResult::Failed);
    EXPECT_THAT(
        m_boxes.TakeTexts(),
        ElementsAre(QStringLiteral("The database %1 is not open.").arg(QDir::toNativeSeparators(DatabasePath()))));
    m_block.Store = nullptr;
    EXPECT_EQ(Download(), DownloadResult::Failed);
}

TEST_F(DownloadTest, AStopRequestEndsTheCallWithoutStoringAnything)
{
    m_simulator.Console().LayOutHistory(Layout(1, 3, 10));
    std::stop_source stopSource;
    int reported = 0;
    const auto stopAfterTen = [&](const HistoryDownloadState& state) {
        reported = state.FetchedCount;
        if (state.FetchedCount == 10)
            stopSource.request_stop();
    };
    EXPECT_EQ(HistoryDownloader(m_simulator.History(), {SettingsPath(), 0ms})
                  .DownloadHistory(m_block, stopAfterTen, stopSource.get_token()),
              DownloadResult::Stopped);
    EXPECT_EQ(reported, 16); // the block in hand is finished, no further block is read
    EXPECT_THAT(Rows(), IsEmpty());
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT count(*) FROM Param"), 0);
}

namespace {

// Enqueues one observation per stored row (its time the row's id) through the
// download's transaction, and refuses on request after that.
class RecordingSink : public ReadingSink {
public:
    void OnLiveRead(const StationData&, const QDateTime&) override { }
    void OnRecordsStored(RecordsTransaction& transaction, std::span<const StoredRecord> rows) override
    {
        std::vector<UploadObservation> observations;
        for (const StoredRecord& row : rows) {
            UploadObservation observation;
            observation.utcSeconds = row.rowId;
            observations.push_back(observation);
            handedOn.push_back(row.rowId);
        }
        transaction.Enqueue(1, observations);
        if (refuse)
            throw std::runtime_error("outbox full");
    }
    void OnRecordsCommitted(std::span<const StoredRecord>) override { ++committed; }

    std::vector<long long> handedOn;
    int committed = 0;
    bool refuse = true;
};

} // namespace

TEST_F(DownloadTest, SinksSeeTheStoredRowsInTheTransactionAndAThrowRollsTheDownloadBack)
{
    m_simulator.Console().LayOutHistory(Layout(1, 1, 6));
    const auto sink = std::make_shared<RecordingSink>();
    ReadingSinks sinks;
    sinks.Add(sink);
    HistoryDownloadOptions options{SettingsPath(), 0ms};
    options.sinks = &sinks;
    std::vector<long long>& handedOn = sink->handedOn;
    const int& committed = sink->committed;

    EXPECT_EQ(HistoryDownloader(m_simulator.History(), options).DownloadHistory(m_block), DownloadResult::Failed);
    EXPECT_THAT(handedOn, SizeIs(6));
    EXPECT_THAT(Rows(), IsEmpty());
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT count(*) FROM Param"), 0);
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT count(*) FROM UploadOutbox"), 0);
    EXPECT_EQ(committed, 0);

    sink->refuse = false;
    handedOn.clear();
    ASSERT_EQ(HistoryDownloader(m_simulator.History(), options).DownloadHistory(m_block), DownloadResult::Completed);
    EXPECT_EQ(QueryNumber(DatabasePath(),
                          "SELECT count(*) FROM UploadOutbox JOIN Records ON UploadOutbox.Time = Records.rowid"),
              6);
    EXPECT_EQ(committed, 1);
    // Nothing new: no sink is called.
    ASSERT_EQ(HistoryDownloader(m_simulator.History(), options).DownloadHistory(m_block), DownloadResult::Completed);
    EXPECT_THAT(handedOn, SizeIs(6));
    EXPECT_EQ(committed, 1);
}

namespace {

// Records keyed by the minute they were taken (from kFirstRecordTime): the
// same minute and source give the same record on any page of any memory. The
// light tells a stored row's minute and source apart; each source has its
// own rain counter, so counting rain across two of them shows as a jump.
HistoryRecord RecordOfMinute(int minute, int source)
{
    HistoryRecord record = HistoryLayout::SyntheticRecord(minute / 5);
    record.Light = minute + 100000 * source;
    record.SetRainTotal(static_cast<std::uint32_t>(3 * (minute / 5) + 7000 * source));
    return record;
}

QDateTime AtMinute(int minute)
{
    return kFirstRecordTime.addSecs(60 * minute);
}

// A memory laid out in one go whose records are five minutes apart from firstMinute on.
HistoryLayout MemoryFrom(int oldestPage, int newestPage, int recordsInNewestPage, int firstMinute, int source)
{
    HistoryLayout layout = Layout(oldestPage, newestPage, recordsInNewestPage);
    layout.firstRecordTime = AtMinute(firstMinute);
    layout.makeRecord = [=](int index) { return RecordOfMinute(firstMinute + 5 * index, source); };
    return layout;
}

void Record(ConsoleSimulator& console, int fromMinute, int toMinute, int source)
{
    for (int minute = fromMinute; minute <= toMinute; minute += 5)
        console.RecordHistory(RecordOfMinute(minute, source), AtMinute(minute));
}

struct ChangedRingCase {
    const char* name;
    std::function<void(ConsoleSimulator&)> before; // the memory of the first download
    std::function<void(ConsoleSimulator&)> after;  // the memory of the second
    int alreadyStored;
    std::optional<std::pair<int, int>> gapMinutes;         // the last stored and the oldest on the console
    std::function<void(SqliteConnection&)> meanwhile = {}; // done to the database between the two
    int setAside = 0;                                      // records at stored times with other readings
    // The rain of the first record fetched, when it is not a fresh download's 0.
    std::optional<float> firstRain = std::nullopt;
    std::optional<int> rainUnknownMinute = std::nullopt; // the first record's, when its counter is another's

    friend void PrintTo(const ChangedRingCase& c, std::ostream* out) { *out << c.name; }
};

// Pages 1..3 with 74 records from minute 0 to 365.
void ThreePages(ConsoleSimulator& console)
{
    console.LayOutHistory(MemoryFrom(1, 3, 10, 0, 0));
}

const ChangedRingCase kChangedRings[] = {
    {"NormalSecondDownload", ThreePages, [](ConsoleSimulator& console) { Record(console, 370, 565, 0); }, 0,
     std::nullopt},
    // A new memory with a past of its own over the same hours: minutes
    // 200..365 are stored already with other readings and are set aside.
    {"NewMemoryAfterARestart",
     ThreePages,
     [](ConsoleSimulator& console) { console.LayOutHistory(MemoryFrom(1, 3, 20, 200, 1)); },
     0,
     std::nullopt,
     {},
     34},
    // The stored position (3, 10) exists again, holding a later record. The
    // counter went on counting across the clear: 3.9 mm fell since minute 365.
    {"ClearedAndRefilledPastThePosition",
     ThreePages,
     [](ConsoleSimulator& console) { console.LayOutHistory(MemoryFrom(1, 4, 5, 430, 0)); },
     0,
     std::nullopt,
     {},
     0,
     3.9F},
    // The counter's 300 mm over the 83 hours lost are possible rain.
    {"MoreThanAWholeRingWritten",
     ThreePages,
     [](ConsoleSimulator& console) { console.LayOutHistory(MemoryFrom(7, 5, 12, 5365, 0)); },
     0,
     std::pair{365, 5365},
     {},
     0,
     300.0F},
    // Another console: 702 mm in the 35 minutes since the stored counter cannot be rain.
    {"SwappedConsole",
     ThreePages,
     [](ConsoleSimulator& console) { console.LayOutHistory(MemoryFrom(1, 2, 5, 400, 1)); },
     0,
     std::nullopt,
     {},
     0,
     0.0F,
     400},
    // The console's clock was set back an hour after minute 400 (no change
    // of the PC's zone) in the same ring: minutes 340..395 come again with
    // other readings and are set aside, those it stored a moment ago too.
    {"ClockSetBackInTheSameRing",
     ThreePages,
     [](ConsoleSimulator& console) {
         Record(console, 370, 400, 0);
         Record(console, 340, 395, 1);
     },
     0,
     std::nullopt,
     {},
     12},
    // The console's clock was set back an hour at minute 200 (no change of
    // the PC's zone): minutes 140..195 come twice, the second time with
    // other readings, which are set aside. The memory now starts at minute
    // 40, so the position (2, 8) holds another record than it did.
    {"ClockSetBackAnHour",
     [](ConsoleSimulator& console) { console.LayOutHistory(MemoryFrom(1, 2, 8, 0, 0)); },
     [](ConsoleSimulator& console) {
         console.EraseHistory();
         Record(console, 40, 195, 0); // fills page 1
         Record(console, 140, 195, 1);
     },
     32,
     std::nullopt,
     {},
     12},
    // A repair could not reach the rows of minutes 6000..6045; the console
    // still holds them, as it holds everything else. Its memory has wrapped:
    // the position left by the repair is no last record from which to tell
    // a gap.
    {"RepairThatLostRows", [](ConsoleSimulator& console) { console.LayOutHistory(MemoryFrom(7, 5, 12, 5365, 0)); },
     [](ConsoleSimulator&) {}, 3490, std::nullopt,
     [](SqliteConnection& database) {
         database.Execute("DELETE FROM Records WHERE Light BETWEEN 6000 AND 6045");
         DatabaseRepair::ReadWholeMemoryNextTime(database);
     }},
};

class ChangedRingTest : public DownloadTest, public ::testing::WithParamInterface<ChangedRingCase> { };

TEST_P(ChangedRingTest, EveryRecordIsStoredOnceWithTheRainOfAFreshDownload)
{
    const ChangedRingCase& ring = GetParam();
    ring.before(m_simulator.Console());
    ASSERT_EQ(Download(), DownloadResult::Completed);
    ring.after(m_simulator.Console());
    if (ring.meanwhile) {
        SqliteConnection database(DatabasePath());
        ring.meanwhile(database);
    }
    const std::vector<StoredRow> before = Rows();
    const std::size_t rowsBefore = before.size();

    HistoryDownloader downloader(m_simulator.History(), {SettingsPath(), 0ms});
    ASSERT_EQ(downloader.DownloadHistory(m_block), DownloadResult::Completed);
    const SyncReport& report = downloader.LastReport();

    // The same memory downloaded into an empty database.
    CRecordStore freshStore(m_boxes);
    ASSERT_EQ(freshStore.Open(m_folder.filePath(QStringLiteral("Fresh.db"))), 0);
    StationData fresh;
    fresh.Store = &freshStore;
    fresh.LiveRelPressure = m_block.LiveRelPressure;
    fresh.LiveAbsPressure = m_block.LiveAbsPressure;
    ASSERT_EQ(HistoryDownloader(m_simulator.History(), {QString(), 0ms}).DownloadHistory(fresh),
              DownloadResult::Completed);
    const std::vector<StoredRow> freshRows = RowsOf(m_folder.filePath(QStringLiteral("Fresh.db")));

    // Row numbers by light; what was set aside counts as one copy.
    std::map<int, std::vector<std::size_t>> byLight;
    const std::vector<StoredRow> rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        byLight[rows[i].index].push_back(i);
    const std::vector<StoredRow> setAside = RowsOf(DatabasePath(), "SetAsideRecords");
    for (const StoredRow& row : setAside)
        byLight[row.index].push_back(rows.size());
    for (const auto& [light, copies] : byLight)
        EXPECT_THAT(copies, SizeIs(1)) << "light " << light;
    for (const StoredRow& expected : freshRows) {
        SCOPED_TRACE(expected.index);
        ASSERT_THAT(byLight[expected.index], SizeIs(1));
        const std::size_t row = byLight[expected.index].front();
        if (row == rows.size())
            continue;
        EXPECT_NEAR(rows[row].time, expected.time, 1e-8);
        if (row > rowsBefore || (row == rowsBefore && !ring.firstRain)) {
            EXPECT_FLOAT_EQ(rows[row].rain, expected.rain);
        }
    }
    // What was stored before stays as it was.
    for (std::size_t i = 0; i < rowsBefore; ++i) {
        EXPECT_EQ(rows[i].index, before[i].index);
        EXPECT_FLOAT_EQ(rows[i].rain, before[i].rain);
    }
    if (ring.firstRain) {
        ASSERT_GT(rows.size(), rowsBefore);
        EXPECT_NEAR(rows[rowsBefore].rain, *ring.firstRain, 1e-4);
    }
    ASSERT_EQ(report.rainUnknownBefore.has_value(), ring.rainUnknownMinute.has_value());
    if (report.rainUnknownBefore) {
        EXPECT_NEAR(*report.rainUnknownBefore, OleDate::FromQDateTime(AtMinute(*ring.rainUnknownMinute)), 1e-8);
    }

    EXPECT_EQ(report.alreadyStored, ring.alreadyStored);
    EXPECT_EQ(report.setAside, ring.setAside);
    EXPECT_THAT(setAside, SizeIs(ring.setAside));
    EXPECT_EQ(report.stored, report.fetched - ring.alreadyStored - ring.setAside);
    EXPECT_EQ(rows.size(), rowsBefore + static_cast<std::size_t>(report.stored));
    ASSERT_EQ(report.gap.has_value(), ring.gapMinutes.has_value());
    if (report.gap) {
        EXPECT_NEAR(report.gap->lastStored, OleDate::FromQDateTime(AtMinute(ring.gapMinutes->first)), 1e-8);
        EXPECT_NEAR(report.gap->oldestOnConsole, OleDate::FromQDateTime(AtMinute(ring.gapMinutes->second)), 1e-8);
    }

    const std::string lastReport = "FROM SyncReports ORDER BY rowid DESC LIMIT 1";
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT Stored " + lastReport), report.stored);
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT AlreadyStored " + lastReport), report.alreadyStored);
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT GapTo IS NOT NULL " + lastReport), report.gap.has_value());
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT SetAside " + lastReport), report.setAside);
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT RainUnknownBefore IS NOT NULL " + lastReport),
              report.rainUnknownBefore.has_value());

    // The position now belongs to this ring: nothing more is fetched.
    ASSERT_EQ(downloader.DownloadHistory(m_block), DownloadResult::Completed);
    EXPECT_EQ(downloader.LastReport().fetched, 0);
}

INSTANTIATE_TEST_SUITE_P(Rings, ChangedRingTest, ::testing::ValuesIn(kChangedRings),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DownloadTest, AfterARepairTheConsolesRecordsReplaceCarriedRowsAndNothingIsStoredTwice)
{
    m_simulator.Console().LayOutHistory(Layout(1, 1, 20));
    ASSERT_EQ(Download(), DownloadResult::Completed);
    ASSERT_THAT(Rows(), SizeIs(20));
    m_store.Close();
    {
        // What damage inside the rows can leave readable: a plausible value changed, and impossible ones.
        SqliteConnection connection(DatabasePath());
        connection.Execute("UPDATE Records SET OutTemp = OutTemp + 5 WHERE Light = 3");
        connection.Execute("UPDATE Records SET AbsPressure = 7.0e55 WHERE Light = 5");
        connection.Execute("UPDATE Records SET RainDay = -2.6e-160 WHERE Light = 7");
    }
    const DatabaseRepair::Outcome repaired = DatabaseRepair::Repair(DatabasePath());
    EXPECT_EQ(repaired.recordsKept, 18);
    EXPECT_EQ(repaired.recordsSetAside, 2);
    ASSERT_EQ(m_store.Open(DatabasePath()), 0);

    m_simulator.Console().ResetCounters();
    HistoryDownloader downloader(m_simulator.History(), {SettingsPath(), 0ms});
    ASSERT_EQ(downloader.DownloadHistory(m_block), DownloadResult::Completed);
    const SyncReport report = downloader.LastReport();
    EXPECT_EQ(report.alreadyStored, 17);
    EXPECT_EQ(report.stored, 3);
    EXPECT_EQ(report.replaced, 1);
    EXPECT_THAT(report.Text().toStdString(), HasSubstr("1 of them replaced rows a repair had carried"));

    // Every record of the console once, with the console's readings.
    std::vector<int> indexes = Indexes();
    std::sort(indexes.begin(), indexes.end());
    EXPECT_EQ(indexes, Range(0, 19));
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT count(*) FROM Records WHERE AbsPressure > 2000 OR RainDay < 0"), 0);
    EXPECT_NEAR(QueryNumber(DatabasePath(), "SELECT OutTemp FROM Records WHERE Light = 3"),
                HistoryLayout::SyntheticRecord(3).OutTemp.value_or(0), 0.05);
}

} // namespace

namespace {

// A memory of 10 records at one minute whose newest one the console wrote at
// `newestMinutes` from the PC's now (by the console's clock).
struct ClockCase {
    const char* name;
    int newestMinutes;
    std::optional<int> clockMinutes; // what the report says of the console's clock
    int datedAhead;

    friend void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.name; }
};

const ClockCase kClocks[] = {
    {"OnTime", 0, std::nullopt, 0},
    {"FourteenMinutesBehind", -15, -14, 0},
    // Minutes 1..10 ahead: all but the first lie more than an interval ahead.
    {"TenMinutesAhead", 10, 10, 9},
    // A memory that stopped being written long ago says nothing of the clock.
    {"StoppedLastWeek", -7 * 24 * 60, std::nullopt, 0},
};

class ConsoleClockTest : public DownloadTest, public ::testing::WithParamInterface<ClockCase> { };

TEST_P(ConsoleClockTest, TheReportTellsOfAClockThatIsOffAndOfRecordsDatedAhead)
{
    const ClockCase& clock = GetParam();
    HistoryLayout layout = Layout(1, 1, 10);
    layout.intervalValue = 1;
    layout.firstRecordTime = QDateTime::currentDateTime().addSecs(60 * (clock.newestMinutes - 9));
    m_simulator.Console().LayOutHistory(layout);
    HistoryDownloader downloader(m_simulator.History(), {QString(), 0ms});
    ASSERT_EQ(downloader.DownloadHistory(m_block), DownloadResult::Completed);

    const SyncReport& report = downloader.LastReport();
    EXPECT_EQ(report.consoleClockMinutes, clock.clockMinutes);
    EXPECT_EQ(report.datedAhead, clock.datedAhead);
    EXPECT_EQ(report.stored, 10);
    if (clock.clockMinutes == -14) {
        EXPECT_TRUE(report.Text().contains(QStringLiteral("The console's clock is 14 minutes behind this computer's.")))
            << report.Text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Clocks, ConsoleClockTest, ::testing::ValuesIn(kClocks),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace

namespace {

// Per day by plain SQL over Records, with the day running from one midnight (excluded) to the next:
// the rows, rain, highest and lowest temperature, time-weighted mean and the gust.
std::vector<std::vector<double>> DaysBySql(const QString& path)
{
    SqliteConnection connection(path);
    SqliteStatement query(connection,
                          "SELECT CAST(Time AS INTEGER) + (Time > CAST(Time AS INTEGER)) - 1 AS d, COUNT(*),"
                          " SUM(Rain), MAX(OutTemp), MIN(OutTemp), SUM(OutTemp * Interval) / SUM(Interval), MAX(Gust)"
                          " FROM Records GROUP BY d ORDER BY d");
    std::vector<std::vector<double>> days;
    while (query.Step()) {
        std::vector<double>& day = days.emplace_back();
        for (int column = 0; column < 7; ++column)
            day.push_back(query.Double(column));
    }
    return days;
}

std::vector<std::vector<double>> DaysOfTable(const QString& path)
{
    SqliteConnection connection(path);
    std::vector<std::vector<double>> days;
    for (const DailySummary& day : DailySummaryTable::Read(connection, 0, 1000000))
        days.push_back({static_cast<double>(day.day), static_cast<double>(day.records), day.rain,
                        day.high ? day.high->value : -1.0, day.low ? day.low->value : -1.0,
                        day.temperatureSum / day.temperatureSeconds, day.gust ? day.gust->value : -1.0});
    return days;
}

void ExpectSameDays(const std::vector<std::vector<double>>& actual, const std::vector<std::vector<double>>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t day = 0; day < actual.size(); ++day)
        for (std::size_t column = 0; column < actual[day].size(); ++column)
            EXPECT_NEAR(actual[day][column], expected[day][column], 1e-4) << "day " << day << ", column " << column;
}

} // namespace

TEST_F(DownloadTest, DailySummariesFollowEachDownloadAndEqualARecomputation)
{
    // 170 records from noon: into the next day.
    m_simulator.Console().LayOutHistory(Layout(1, 6, 10));
    ASSERT_EQ(Download(), DownloadResult::Completed);
    const auto first = DaysBySql(DatabasePath());
    ASSERT_EQ(first.size(), 2U);
    ExpectSameDays(DaysOfTable(DatabasePath()), first);

    // Forty more: the second day grows, the first stays.
    for (int index = 170; index < 170 + 40; ++index)
        m_simulator.Console().RecordHistory(
            Indexed([](int i) { return static_cast<std::uint32_t>(1000 + 3 * i); })(index),
            kFirstRecordTime.addSecs(300 * index));
    ASSERT_EQ(Download(), DownloadResult::Completed);
    const auto second = DaysBySql(DatabasePath());
    ASSERT_EQ(second.size(), 2U);
    EXPECT_EQ(second[0], first[0]);
    EXPECT_EQ(second[1][1], first[1][1] + 40);
    ExpectSameDays(DaysOfTable(DatabasePath()), second);

    // A repair works the table out again from the rows it carries.
    SqliteConnection(DatabasePath()).Execute("DELETE FROM DailySummaries");
    m_store.Close();
    DatabaseRepair::Repair(DatabasePath());
    ExpectSameDays(DaysOfTable(DatabasePath()), second);
}
