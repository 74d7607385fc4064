#include "upload/SendSchedule.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {
const QDateTime kStart(QDate(2024, 5, 1), QTime(12, 0), QTimeZone::utc());
}

TEST(SendScheduleTest, FailuresBackOffOneTwoFourUpToThirtyMinutes)
{
    SendSchedule schedule(0ms, 1min, 30min);
    EXPECT_EQ(schedule.WaitFrom(kStart), 0ms);
    const std::chrono::minutes expected[] = {1min, 2min, 4min, 8min, 16min, 30min, 30min, 30min};
    QDateTime now = kStart;
    for (const auto wait : expected) {
        schedule.Failed(now);
        EXPECT_EQ(schedule.RetryWait(), wait);
        EXPECT_EQ(schedule.WaitFrom(now), wait);
        EXPECT_EQ(schedule.WaitFrom(now.addSecs(30)), wait - 30s);
        now = schedule.NextAttempt();
    }
    schedule.Succeeded(now);
    EXPECT_EQ(schedule.WaitFrom(now), 0ms);
    schedule.Failed(now);
    EXPECT_EQ(schedule.RetryWait(), 1min);
}

// Weathercloud takes an upload at most once per ten minutes, also across restarts
// (the last success is read back from the status) and after a failure.
TEST(SendScheduleTest, SpacingHoldsBackAfterASuccess)
{
    SendSchedule restarted(10min, 1min, 30min, kStart);
    EXPECT_EQ(restarted.WaitFrom(kStart.addSecs(60)), 9min);
    EXPECT_EQ(restarted.WaitFrom(kStart.addSecs(600)), 0ms);

    SendSchedule schedule(10min, 1min, 30min);
    schedule.Succeeded(kStart);
    schedule.Failed(kStart.addSecs(60)); // a retry a minute later would break the spacing
    EXPECT_EQ(schedule.NextAttempt(), kStart.addSecs(600));
    schedule.Failed(kStart.addSecs(590));
    EXPECT_EQ(schedule.NextAttempt(), kStart.addSecs(590 + 120));
}
