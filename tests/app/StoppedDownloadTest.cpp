#include "ScriptedBoxes.h"

#include "link/StationLink.h"
#include "station/OleDate.h"
#include "store/CBrelvaneDoc.h"
#include "store/LinkHistoryConsole.h"
#include "tools/simulator/ConsoleSimulator.h"
#include "tools/simulator/HistoryLayout.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Asks the download to stop after a few blocks, as quitting the program would.
class StopAfterBlocks : public HistoryConsole {
public:
    StopAfterBlocks(HistoryConsole& console, std::stop_source& stop, int blocks)
        : m_console(console)
        , m_stop(stop)
        , m_blocksLeft(blocks)
    {
    }
    bool ReadMemoryHeader(std::span<std::uint8_t, kMemoryHeaderEnd> image) override
    {
        return m_console.ReadMemoryHeader(image);
    }
    bool ReadHistoryBlock(std::uint16_t address, std::span<std::uint8_t> block) override
    {
        if (--m_blocksLeft == 0)
            m_stop.request_stop();
        return m_console.ReadHistoryBlock(address, block);
    }

private:
    HistoryConsole& m_console;
    std::stop_source& m_stop;
    int m_blocksLeft;
};

TEST(StoppedDownload, QuittingDuringADownloadLeavesTheDatabaseAsItWas)
{
    ConsoleSimulator::Options options;
    options.tcpPort = 0;
    options.discoveryPort = 0;
    ConsoleSimulator console(options);
    ASSERT_TRUE(console.Start());
    HistoryLayout layout;
    layout.newestPage = 3;
    layout.firstRecordTime = QDateTime(QDate(2024, 6, 1), QTime(0, 0));
    console.LayOutHistory(layout);

    StationLink link(LinkOptions{console.TcpPort(), std::chrono::milliseconds(500), std::chrono::milliseconds(2000)});
    link.Directory().SetCurrentAddress(QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(link.ConnectStation());
    ConsoleReader reader(link);
    LinkHistoryConsole linkConsole(link, reader);

    ScriptedBoxes boxes;
    QTemporaryDir dataDir;
    CBrelvaneDoc document(dataDir.path(), boxes);
    std::stop_source stop;
    StopAfterBlocks quitting(linkConsole, stop, 3);
    EXPECT_EQ(document.DownloadHistory(quitting, std::chrono::milliseconds(1), stop.get_token()),
              DownloadResult::Stopped);

    CRecordStore store(boxes);
    ASSERT_EQ(store.Open(document.DatabasePath()), 0);
    EXPECT_EQ(store.CountRange(-1e9, 1e9), std::optional<long long>(0));
    EXPECT_EQ(document.Snapshot().Params.m_nPage, 0);
    EXPECT_TRUE(boxes.Take().isEmpty());

    // The next run fetches every record.
    EXPECT_EQ(document.DownloadHistory(linkConsole, std::chrono::milliseconds(1)), DownloadResult::Completed);
    EXPECT_EQ(store.CountRange(-1e9, 1e9), std::optional<long long>(layout.RecordCount()));
}

} // namespace
