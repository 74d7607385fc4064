#include "upload/HourRainTracker.h"
#include "upload/LiveCoverage.h"

#include <gtest/gtest.h>

#include <optional>

// Live cycles every 30 s: the hour's rain is the total now less the total of
// the newest reading at least an hour old, unknown until an hour has passed
// or after a gap, and restarts when the console's total is reset.
TEST(HourRainTrackerTest, RainOfThePastHourFromTheRunningTotal)
{
    struct Step {
        qint64 second;
        double total;
        std::optional<double> expected;
    };
    const Step steps[] = {
        {0, 10.0, std::nullopt},
        {1800, 11.0, std::nullopt},
        {3599, 12.0, std::nullopt},
        {3600, 12.5, 2.5},         // 12.5 - total at 0
        {3630, 12.5, 2.5},         // the reference is still the reading at 0
        {5400, 13.0, 2.0},         // 13 - total at 1800
        {5430, 2.0, std::nullopt}, // total reset on the console
        {9030, 3.0, 1.0},
        {9030 + 3600 + 301, 3.5, std::nullopt}, // an hour and more than five minutes without readings
    };
    HourRainTracker tracker;
    for (const Step& step : steps) {
        const std::optional<double> rain = tracker.Add(step.second, step.total);
        ASSERT_EQ(rain.has_value(), step.expected.has_value()) << step.second;
        if (rain) {
            EXPECT_DOUBLE_EQ(*rain, *step.expected) << step.second;
        }
    }
}

TEST(LiveCoverageTest, StretchesEndAtAGap)
{
    LiveCoverage coverage(150);
    for (qint64 second = 1000; second <= 2000; second += 60)
        coverage.Add(second);
    coverage.Add(2500); // more than 150 s after the last: a new stretch
    coverage.Add(2600);
    struct Case {
        qint64 second;
        bool covered;
    };
    const Case cases[] = {{999, false},  {1000, true},  {1500, true}, {1960, true}, {1961, false},
                          {2100, false}, {2499, false}, {2550, true}, {2601, false}};
    for (const Case& c : cases)
        EXPECT_EQ(coverage.Covers(c.second), c.covered) << c.second;
}
