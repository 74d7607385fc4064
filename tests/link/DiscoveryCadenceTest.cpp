#include "link/DiscoveryCadence.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Ticks (counted from 1) on which a request goes out.
std::vector<int> RequestTicks(DiscoveryCadence& cadence, int from, int to, bool consoleChosen)
{
    std::vector<int> ticks;
    for (int tick = from; tick <= to; ++tick)
        if (cadence.Tick(consoleChosen))
            ticks.push_back(tick);
    return ticks;
}

TEST(DiscoveryCadence, SecondTickThenEveryTenWhileNoConsoleIsChosen)
{
    DiscoveryCadence cadence;
    EXPECT_EQ(RequestTicks(cadence, 1, 31, false), (std::vector<int>{2, 12, 22}));
}

TEST(DiscoveryCadence, SilentWhileAConsoleIsChosenThenResumesWhereItPaused)
{
    DiscoveryCadence cadence;
    EXPECT_EQ(RequestTicks(cadence, 1, 5, false), (std::vector<int>{2}));
    EXPECT_TRUE(RequestTicks(cadence, 6, 100, true).empty());
    EXPECT_EQ(RequestTicks(cadence, 101, 120, false), (std::vector<int>{107, 117}));
}

} // namespace
