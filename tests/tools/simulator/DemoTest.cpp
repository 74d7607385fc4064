#include "tools/simulator/ConsoleSimulator.h"
#include "tools/simulator/CoreApplicationForTests.h"
#include "tools/simulator/HistoryRing.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(DemoConsole, StartsWithDaysOfHistoryAtItsIntervalAndLiveReadings)
{
    ConsoleSimulator console({.tcpPort = 0, .discoveryPort = 0, .demo = true});
    console.SetRecordingInterval(30, 0);
    ASSERT_TRUE(console.Start());

    ConsoleState state = console.Snapshot();
    HistoryRing ring(state.Memory);
    int records = 0;
    for (int page = 1; page <= HistoryRing::kPages; ++page)
        records += ring.RecordCount(page);
    EXPECT_GE(records, 3 * 48); // three whole days of half-hourly records at least
    EXPECT_EQ(state.Memory.Read(HistoryRing::PageHeaderAddress(1) + 6, 2), (std::vector<std::uint8_t>{30, 0}));
    for (const ItemCode code : {ItemCode::OutTemp, ItemCode::AbsPressure, ItemCode::RainTotals})
        EXPECT_TRUE(state.Current.Value(code).has_value());
}

TEST(DemoConsole, ContinuesAMemorySavedByAnEarlierRunUpToNow)
{
    // The memory an earlier run left: ten records five minutes apart, the newest 75 minutes ago.
    const QDateTime first = QDateTime::currentDateTime().addSecs(-120 * 60);
    ConsoleSimulator earlier;
    earlier.LayOutHistory({.oldestPage = 1, .newestPage = 1, .recordsInNewestPage = 10, .firstRecordTime = first});
    const std::vector<std::uint8_t> saved = earlier.Snapshot().Memory.Read(0, ConsoleMemory::kSize);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("DemoConsole.mem"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(saved.data()), static_cast<qint64>(saved.size()));
    }

    ConsoleSimulator console({.tcpPort = 0, .discoveryPort = 0, .demo = true});
    ASSERT_TRUE(console.Start());
    console.KeepDemoMemoryIn(path);

    ConsoleState state = console.Snapshot();
    const HistoryRing ring(state.Memory);
    EXPECT_EQ(state.Memory.Read(HistoryRing::RecordAddress(1, 1), 10 * 18),
              std::vector<std::uint8_t>(saved.begin() + HistoryRing::RecordAddress(1, 1),
                                        saved.begin() + HistoryRing::RecordAddress(1, 11)));
    // Every five minutes since the newest record, up to now: fifteen more.
    EXPECT_EQ(ring.RecordCount(1) + ring.RecordCount(2), 10 + 15);
    // The file now holds the memory as it is.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray kept = file.readAll();
    EXPECT_EQ(kept.size(), ConsoleMemory::kSize);
    EXPECT_EQ(std::vector<std::uint8_t>(kept.begin(), kept.end()), state.Memory.Read(0, ConsoleMemory::kSize));
}

} // namespace
