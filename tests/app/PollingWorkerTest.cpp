#include "ConsoleFixture.h"

#include "link/LinkWatchdog.h"
#include "store/ReadingSinks.h"
#include "tools/simulator/Fault.h"
#include "tools/simulator/HistoryLayout.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Kind = RecordingView::Kind;

class PollingWorkerTest : public ConsoleFixture { };

TEST_F(PollingWorkerTest, TheFirstConnectedTickReadsTheLiveValues)
{
    m_console.SetReading(ItemCode::OutTemp, -3.5);
    StartWorker();
    ASSERT_TRUE(m_view.WaitUntil(CountReached(3)));

    const auto events = m_view.Events();
    ASSERT_GE(events.size(), 3U);
    EXPECT_EQ(events[0].kind, Kind::Connected);
    EXPECT_EQ(events[0].name, QStringLiteral("Garden"));
    const auto counters = m_view.Counters();
    EXPECT_EQ(counters[0].pollCount, 0);
    EXPECT_EQ(counters[0].pollTick, 30);
    // Live values, record sets and settings: three exchanges, then tick 31.
    EXPECT_EQ(counters[1].pollCount, 3);
    EXPECT_EQ(counters[1].pollTick, 31);
    EXPECT_FLOAT_EQ(m_document.Snapshot().Current.OutTemp, -3.5F);
}

TEST_F(PollingWorkerTest, AConsoleChosenLaterIsConnectedAndReadWithoutWaitingForATick)
{
    // With an hour's tick, any wait for the next tick would outlast the test.
    m_console.SetReading(ItemCode::OutTemp, -3.5);
    m_link->Directory().SetCurrentAddress(QString());
    m_worker
        = std::make_unique<PollingWorker>(*m_link, *m_steps, m_view, PollingOptions{std::chrono::hours(1), kBusyPoll});
    m_worker->Start();
    ASSERT_TRUE(m_view.WaitUntil([](const auto& events) {
        return std::any_of(events.begin(), events.end(), [](const auto& e) { return e.kind == Kind::NoConsole; });
    }));

    m_link->Directory().StationHeard(QStringLiteral("Garden"), QStringLiteral("127.0.0.1"));
    // The connect, the next tick's counters, then the repaint after its live read.
    ASSERT_TRUE(m_view.WaitUntil([](const auto& events) {
        const auto after = [&events](auto from, Kind kind) {
            return std::find_if(from, events.end(), [kind](const auto& e) { return e.kind == kind; });
        };
        const auto connected = after(events.begin(), Kind::Connected);
        return connected != events.end() && after(after(connected, Kind::Counters), Kind::Repaint) != events.end();
    }));
    EXPECT_EQ(m_view.Counters().back().pollTick, 30); // the live read's tick, right after the connect
    EXPECT_FLOAT_EQ(m_document.Snapshot().Current.OutTemp, -3.5F);
}

TEST_F(PollingWorkerTest, ReadsLiveAtTicks30And60AndDownloadsAt61)
{
    StartWorker();
    ASSERT_TRUE(m_view.WaitUntil([this](const auto&) { return m_steps->downloads >= 2; }));
    m_worker->Stop();

    const auto counters = m_view.Counters();
    for (std::size_t i = 0; i + 1 < counters.size(); ++i) {
        const int tick = counters[i].pollTick;
        const int started = counters[i + 1].pollCount - counters[i].pollCount;
        const int expected = (tick == 30 || tick == 60) ? 3 : tick == 61 ? 1 : 0;
        ASSERT_EQ(started, expected) << "at tick " << tick;
        ASSERT_EQ(counters[i + 1].pollTick, tick == 61 ? 1 : tick + 1); // 61 ends the cycle
    }
    EXPECT_EQ(std::count_if(counters.begin(), counters.end(), [](const auto& e) { return e.pollTick == 61; }),
              m_steps->downloads);
    EXPECT_EQ(counters.back().pollFailCount, 0);
}

TEST_F(PollingWorkerTest, AStalledConsoleIsRetriedOnceThenCountedAndDropped)
{
    const LinkWatchdog watchdog(*m_link, std::chrono::milliseconds(5));
    StartWorker();
    ASSERT_TRUE(m_view.WaitUntil(CountReached(3)));
    m_console.InjectFault(Fault{.kind = Fault::Kind::Silence});

    ASSERT_TRUE(m_view.WaitUntil([](const auto& events) {
        return std::any_of(events.begin(), events.end(), [](const auto& e) { return e.kind == Kind::NoConsole; });
    }));
    m_worker->Stop();

    const auto counters = m_view.Counters();
    const auto failedRead
        = std::find_if(counters.begin(), counters.end(), [](const auto& e) { return e.pollTick == 60; });
    ASSERT_NE(failedRead, counters.end());
    ASSERT_NE(failedRead + 1, counters.end());
    // The failed read is tried again on the next tick, uncounted ...
    EXPECT_EQ((failedRead + 1)->pollTick, 30);
    EXPECT_EQ((failedRead + 1)->pollFailCount, 0);
    // ... and its second failure is counted.
    EXPECT_EQ(m_worker->PollFailCount(), 1);
    // The watchdog gave the console up; the status bar is cleared every tick from then on.
    EXPECT_TRUE(m_link->Directory().CurrentAddress().isEmpty());
    EXPECT_TRUE(m_link->Directory().Stations().empty());
}

TEST_F(PollingWorkerTest, ADatabaseResetAskedForDuringADownloadFollowsThatTicksSleep)
{
    PollingWorker& worker = StartWorker();
    m_steps->duringDownload = [&worker] { worker.RequestDatabaseReset(); };
    ASSERT_TRUE(m_view.WaitUntil([](const auto& events) {
        return std::any_of(events.begin(), events.end(), [](const auto& e) { return e.kind == Kind::Reset; });
    }));
    worker.Stop();

    const auto events = m_view.Events();
    const auto reset = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.kind == Kind::Reset; });
    const auto before = std::find_if(std::make_reverse_iterator(reset), events.rend(),
                                     [](const auto& e) { return e.kind == Kind::Counters; });
    ASSERT_NE(before, events.rend());
    EXPECT_EQ(before->pollTick, 61); // the download's tick
    ASSERT_NE(reset + 1, events.end());
    EXPECT_EQ((reset + 1)->kind, Kind::Repaint);
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const auto& e) { return e.kind == Kind::Reset; }), 1);
}

TEST_F(PollingWorkerTest, WithoutAConsoleOnlyTheStatusBarIsCleared)
{
    m_link->Directory().SetCurrentAddress({});
    StartWorker();
    ASSERT_TRUE(m_view.WaitUntil([](const auto& events) {
        return std::count_if(events.begin(), events.end(), [](const auto& e) { return e.kind == Kind::NoConsole; })
            >= 3;
    }));
    m_worker->Stop();
    for (const auto& event : m_view.Events())
        EXPECT_TRUE(event.kind == Kind::NoConsole || event.kind == Kind::Repaint);
    EXPECT_EQ(m_worker->PollCount(), 0);
}

} // namespace

namespace {

// What a sink of the document saw, and from which thread.
class WatchingSink : public ReadingSink {
public:
    explicit WatchingSink(CBrelvaneDoc& document) : m_document(document) { }

    void OnLiveRead(const StationData& station, const QDateTime& readAtUtc) override
    {
        // Outside every lock: the document's data can be read from here.
        const float documentOutTemp = m_document.Snapshot().Current.OutTemp;
        const std::lock_guard lock(m_mutex);
        liveOutTemps.push_back(station.Current.OutTemp);
        documentOutTemps.push_back(documentOutTemp);
        liveThreads.push_back(std::this_thread::get_id());
        utc = utc && readAtUtc.timeSpec() == Qt::UTC;
    }
    void OnRecordsStored(RecordsTransaction&, std::span<const StoredRecord> rows) override
    {
        const std::lock_guard lock(m_mutex);
        for (const StoredRecord& row : rows)
            storedTimes.push_back(row.record.Time);
    }
    void OnRecordsCommitted(std::span<const StoredRecord> rows) override
    {
        const std::lock_guard lock(m_mutex);
        committed += static_cast<int>(rows.size());
    }

    std::mutex m_mutex;
    std::vector<float> liveOutTemps;
    std::vector<float> documentOutTemps;
    std::vector<std::thread::id> liveThreads;
    bool utc = true;
    std::vector<double> storedTimes;
    int committed = 0;

private:
    CBrelvaneDoc& m_document;
};

} // namespace

TEST_F(PollingWorkerTest, TheDocumentsSinksGetEachLiveReadOnTheWorkerAndTheRowsADownloadStores)
{
    HistoryLayout layout;
    layout.recordsInNewestPage = 7;
    layout.firstRecordTime = QDateTime(QDate(2024, 6, 1), QTime(8, 0));
    m_console.LayOutHistory(layout);
    m_console.SetReading(ItemCode::OutTemp, -3.5);
    const auto sink = std::make_shared<WatchingSink>(m_document);
    m_document.Sinks().Add(sink);
    StartWorker();
    // The second download has begun: the first one is over.
    ASSERT_TRUE(m_view.WaitUntil([this](const auto&) { return m_steps->downloads >= 2; }));
    m_worker->Stop();
    m_document.Sinks().Remove(sink.get());

    const std::lock_guard lock(sink->m_mutex);
    ASSERT_FALSE(sink->liveOutTemps.empty());
    EXPECT_FLOAT_EQ(sink->liveOutTemps.front(), -3.5F);
    EXPECT_FLOAT_EQ(sink->documentOutTemps.front(), -3.5F); // the document has the read before the sinks
    EXPECT_TRUE(sink->utc);
    EXPECT_NE(sink->liveThreads.front(), std::this_thread::get_id());
    ASSERT_EQ(sink->storedTimes.size(), 7U);
    EXPECT_TRUE(std::is_sorted(sink->storedTimes.begin(), sink->storedTimes.end()));
    EXPECT_EQ(sink->committed, 7);
}
