#include "tools/simulator/ConsoleSimulator.h"
#include "tools/simulator/CoreApplicationForTests.h"
#include "tools/simulator/HistoryRing.h"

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

} // namespace
