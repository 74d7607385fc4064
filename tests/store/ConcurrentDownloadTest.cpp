#include "ScriptedBoxes.h"
#include "support/SimulatedConsole.h"
#include "support/StoreTestSupport.h"

#include "station/StationData.h"
#include "store/CBrelvaneDoc.h"
#include "store/HistoryDownloader.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;

namespace {

// The console as the download sees it, with something done just before the
// first history block is read: by then the download has read the header
// and the stored position.
class FirstBlockHook : public HistoryConsole {
public:
    FirstBlockHook(HistoryConsole& console, std::function<void()> beforeFirstBlock)
        : m_console(console)
        , m_beforeFirstBlock(std::move(beforeFirstBlock))
    {
    }

    bool ReadMemoryHeader(std::span<std::uint8_t, kMemoryHeaderEnd> image) override
    {
        return m_console.ReadMemoryHeader(image);
    }

    bool ReadHistoryBlock(std::uint16_t address, std::span<std::uint8_t> block) override
    {
        if (m_beforeFirstBlock)
            std::exchange(m_beforeFirstBlock, {})();
        return m_console.ReadHistoryBlock(address, block);
    }

private:
    HistoryConsole& m_console;
    std::function<void()> m_beforeFirstBlock;
};

// Holds each downloader until all have started fetching, so that every one
// fetches from the position stored before any of them stores.
class Meeting {
public:
    explicit Meeting(int expected) : m_expected(expected) { }

    void ArriveAndWait()
    {
        std::unique_lock lock(m_mutex);
        ++m_arrived;
        m_allHere.notify_all();
        // Bounded only so that a broken download cannot hang the suite.
        EXPECT_TRUE(m_allHere.wait_for(lock, 60s, [this] { return m_arrived >= m_expected; }));
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_allHere;
    const int m_expected;
    int m_arrived = 0;
};

HistoryLayout ThreePages()
{
    HistoryLayout layout;
    layout.newestPage = 3;
    layout.recordsInNewestPage = 10;
    layout.firstRecordTime = QDateTime(QDate(2024, 5, 1), QTime(12, 0));
    return layout;
}

constexpr int kRecordsOfThreePages = 74;

class ConcurrentDownloadTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const QString& text : m_boxes.TakeTexts())
            ADD_FAILURE() << "message: " << text.toStdString();
    }

    QString DatabasePath() const { return m_folder.filePath(QStringLiteral("Tallowfen.db")); }

    double Count(const std::string& sql) const { return QueryNumber(DatabasePath(), sql); }

    QTemporaryDir m_folder;
    ScriptedBoxes m_boxes;
};

} // namespace

TEST_F(ConcurrentDownloadTest, TwoDownloadersIntoOneDatabaseStoreEachRecordOnce)
{
    Meeting meeting(2);
    const auto download = [&] {
        SimulatedConsole simulator;
        EXPECT_TRUE(simulator.Start());
        simulator.Console().LayOutHistory(ThreePages());
        CRecordStore store(m_boxes);
        EXPECT_EQ(store.Open(DatabasePath()), 0);
        StationData block;
        block.Store = &store;
        FirstBlockHook console(simulator.History(), [&meeting] { meeting.ArriveAndWait(); });
        EXPECT_EQ(HistoryDownloader(console, {QString(), 0ms}).DownloadHistory(block), DownloadResult::Completed);
        EXPECT_EQ(block.Params.m_nPage, 3);
        EXPECT_EQ(block.Params.m_nPage_Record, 10);
    };
    std::thread first(download);
    std::thread second(download);
    first.join();
    second.join();

    EXPECT_EQ(Count("SELECT count(*) FROM Records"), kRecordsOfThreePages);
    EXPECT_EQ(Count("SELECT count(DISTINCT Time) FROM Records"), kRecordsOfThreePages);
    EXPECT_EQ(Count("SELECT count(*) FROM Param"), 1);
    EXPECT_EQ(Count("SELECT m_nPage * 100 + m_nPage_Record FROM Param"), 310);
}

TEST_F(ConcurrentDownloadTest, ASecondDownloadIntoTheSameFolderSaysAnotherIsRunningAndStoresNothing)
{
    SimulatedConsole simulator;
    ASSERT_TRUE(simulator.Start());
    simulator.Console().LayOutHistory(ThreePages());
    CBrelvaneDoc program(m_folder.path(), m_boxes);
    CBrelvaneDoc commandLine(m_folder.path(), m_boxes);

    std::optional<DownloadResult> second;
    FirstBlockHook console(simulator.History(),
                           [&] { second = commandLine.DownloadHistory(simulator.History(), 0ms); });
    EXPECT_EQ(program.DownloadHistory(console, 0ms), DownloadResult::Completed);
    EXPECT_EQ(second, DownloadResult::Busy);
    EXPECT_EQ(Count("SELECT count(*) FROM Records"), kRecordsOfThreePages);

    // Once the first has ended the folder is free again; nothing is new by then.
    EXPECT_EQ(commandLine.DownloadHistory(simulator.History(), 0ms), DownloadResult::Completed);
    EXPECT_EQ(commandLine.Snapshot().Download.FetchedCount, 0);
    EXPECT_EQ(Count("SELECT count(*) FROM Records"), kRecordsOfThreePages);
}
