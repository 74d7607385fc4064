#include "upload/HourRainTracker.h"
#include "upload/LiveCoverage.h"
#include "upload/PastDayRain.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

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

namespace {

// Records every five minutes, 0.2 mm each, the counter rising with them:
// from 26 hours and a minute before `now` to a minute before it.
std::vector<RecordRain> RecordsOfADay(qint64 now)
{
    std::vector<RecordRain> records;
    qint64 counter = 1000;
    for (qint64 utc = now - 60 - 26 * 3600; utc < now; utc += 300) {
        counter += 2;
        records.push_back({utc, 300, 0.2, counter});
    }
    return records;
}

} // namespace

// The rain of the past 24 hours: the stored records' rain after the day's
// start plus the live total's rise since the newest record, unknown where
// the records do not stand for the whole day.
TEST(PastDayRainTest, RecordsOfTheDayAndTheLiveTotalsRise)
{
    const qint64 now = 1'700'000'000;
    const std::vector<RecordRain> day = RecordsOfADay(now);
    const double newestTotal = static_cast<double>(*day.back().counter) * 0.1;
    const auto without = [&](qint64 fromAgo, qint64 untilAgo) {
        std::vector<RecordRain> records;
        for (const RecordRain& record : day)
            if (record.utcSeconds <= now - fromAgo || record.utcSeconds >= now - untilAgo)
                records.push_back(record);
        return records;
    };
    std::vector<RecordRain> resetInside = day;
    for (std::size_t index = resetInside.size() - 100; index < resetInside.size(); ++index)
        *resetInside[index].counter -= 1000;          // the counter reset 100 records back
    resetInside[resetInside.size() - 100].rain = 0.0; // as the download stores the record after a reset

    const struct {
        const char* name;
        std::vector<RecordRain> records;
        double liveTotal;
        std::optional<double> expected;
    } cases[] = {
        {"288 records of the day and 0.3 mm since", day, newestTotal + 0.3, 288 * 0.2 + 0.3},
        {"no rain since the newest record", day, newestTotal, 288 * 0.2},
        {"a gap before the day does not matter", without(25 * 3600, 24 * 3600 + 600), newestTotal, 288 * 0.2},
        {"a gap inside the day", without(5 * 3600, 4 * 3600), newestTotal, std::nullopt},
        {"a gap across the day's start", without(24 * 3600 + 600, 23 * 3600), newestTotal, std::nullopt},
        {"records begin inside the day", without(27 * 3600, 23 * 3600), newestTotal, std::nullopt},
        {"counter reset among the records", resetInside, newestTotal - 100.0 + 0.5, 287 * 0.2 + 0.5},
        {"counter reset since the newest record", day, 0.4, std::nullopt},
        {"no records", {}, newestTotal, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<double> rain = PastDayRain(c.records, now, c.liveTotal);
        ASSERT_EQ(rain.has_value(), c.expected.has_value()) << c.name;
        if (rain) {
            EXPECT_NEAR(*rain, *c.expected, 1e-6) << c.name;
        }
    }
}
