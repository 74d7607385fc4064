#include "support/ReferenceRainSums.h"
#include "support/StoreTestSupport.h"

#include "store/RainWindows.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"

#include <cstdint>
#include <vector>

using ::testing::ElementsAreArray;

namespace {

struct WindowCase {
    const char* name;
    double time;
    double day, week, month, year;
};

void PrintTo(const WindowCase& windowCase, std::ostream* out)
{
    *out << windowCase.name;
}

class RainWindowsTest : public ::testing::TestWithParam<WindowCase> { };

std::vector<RainSums> StoredSums(const QString& path, std::span<const StoredRecordRef> rows)
{
    SqliteConnection connection(path);
    SqliteStatement query(connection,
                          "SELECT RainDay, RainWeek, RainMonth, RainYear, RainTotals FROM Records WHERE rowid = ?1");
    std::vector<RainSums> sums;
    for (const StoredRecordRef& row : rows) {
        query.Bind(1, row.rowId);
        EXPECT_TRUE(query.Step());
        sums.push_back({static_cast<float>(query.Double(0)), static_cast<float>(query.Double(1)),
                        static_cast<float>(query.Double(2)), static_cast<float>(query.Double(3)),
                        static_cast<float>(query.Double(4))});
        query.Reset();
    }
    return sums;
}

} // namespace

void PrintTo(const RainSums& sums, std::ostream* out)
{
    *out << "{" << sums.day << ", " << sums.week << ", " << sums.month << ", " << sums.year << ", " << sums.total
         << "}";
}

TEST_P(RainWindowsTest, StartsAtTheMidnightsOfTheRecordsDayAndOfItsEndsWeekMonthAndYear)
{
    const RainWindows windows = RainWindowsOf(GetParam().time);
    EXPECT_EQ(windows.end, OleDate::AddSeconds(GetParam().time, 1.0));
    EXPECT_EQ(windows.dayStart, GetParam().day);
    EXPECT_EQ(windows.weekStart, GetParam().week);
    EXPECT_EQ(windows.monthStart, GetParam().month);
    EXPECT_EQ(windows.yearStart, GetParam().year);
}

INSTANTIATE_TEST_SUITE_P(
    Times, RainWindowsTest,
    ::testing::Values(
        WindowCase{"Wednesday", At(2024, 6, 5, 14, 30), At(2024, 6, 5), At(2024, 6, 2), At(2024, 6, 1), At(2024, 1, 1)},
        // The end crosses into a new year on a Monday: day and week stay with the record.
        WindowCase{"LastSecondOfTheYear", At(2023, 12, 31, 23, 59, 59), At(2023, 12, 31), At(2023, 12, 31),
                   At(2024, 1, 1), At(2024, 1, 1)},
        WindowCase{"SundayMidnight", At(2024, 3, 3), At(2024, 3, 3), At(2024, 3, 3), At(2024, 3, 1), At(2024, 1, 1)},
        WindowCase{"NoDate", 0.0, 0.0, -6.0, -29.0, -363.0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(StoreTest, ARecordAtMidnightCountsInItsTotalButNotInItsDay)
{
    const double midnight = At(2024, 6, 5);
    std::vector<StoredRecordRef> rows;
    for (const auto& [time, rain] : {std::pair{OleDate::AddSeconds(midnight, -60), 1.0F}, std::pair{midnight, 2.0F},
                                     std::pair{OleDate::AddSeconds(midnight, 60), 4.0F}})
        rows.push_back({Append(RecordAt(time, rain)), time});
    ASSERT_EQ(m_store.FillRainSums(rows), 0);

    EXPECT_THAT(StoredSums(DatabasePath(), rows),
                ElementsAreArray<RainSums>(
                    {{1.0F, 1.0F, 1.0F, 1.0F, 1.0F}, {0.0F, 3.0F, 3.0F, 3.0F, 3.0F}, {4.0F, 7.0F, 7.0F, 7.0F, 7.0F}}));
}

// Rows over a month and a year boundary, every 29 minutes, with rows at
// midnights, rows stored out of time order, a repeated time and a row
// without a date; rain from a fixed pseudo-random sequence.
TEST_F(StoreTest, SumsEqualFiveQueriesPerRowBitForBit)
{
    std::uint32_t state = 12345;
    auto nextRain = [&] {
        state = state * 1664525U + 1013904223U;
        const std::uint32_t draw = state >> 24;
        return draw < 180 ? 0.0F : static_cast<float>((draw % 37) * 0.1);
    };
    std::vector<double> times;
    for (double t = At(2023, 11, 28); t < At(2024, 1, 6); t = OleDate::AddSeconds(t, 29 * 60))
        times.push_back(t);
    for (double extra : {At(2023, 12, 1), At(2024, 1, 1), At(2023, 12, 31), At(2023, 12, 24, 0, 0, 0),
                         At(2023, 12, 30, 10), At(2023, 12, 30, 10), 0.0, At(2023, 12, 2, 9)})
        times.push_back(extra);

    ASSERT_EQ(m_store.BeginTransaction(), 0);
    std::vector<StoredRecordRef> all;
    for (double time : times)
        all.push_back({Append(RecordAt(time, nextRain())), time});
    ASSERT_EQ(m_store.CommitTransaction(), 0);

    // The "new" rows: the last 400 by time plus the late rows stored after them.
    const std::vector<StoredRecordRef> fresh(all.end() - 408, all.end());
    const std::vector<RainSums> expected = ReferenceRainSums(m_store, fresh);
    ASSERT_EQ(m_store.FillRainSums(fresh), 0);
    EXPECT_THAT(StoredSums(DatabasePath(), fresh), ElementsAreArray(expected));

    // A row that was not asked for keeps its zeros.
    EXPECT_EQ(StoredSums(DatabasePath(), {&all.front(), 1}).front(), RainSums{});
}

// Rows that follow every stored row get their sums before they are appended:
// stored rows up to the last evening of a year, then new rows every 17
// minutes over midnights into a new month and year, the first of them in the
// day of the last stored row, one at a midnight itself.
TEST_F(StoreTest, SumsWorkedOutBeforeAppendingEqualFiveQueriesPerRow)
{
    float rain = 0.0F;
    auto nextRain = [&] {
        rain = rain >= 3.0F ? 0.0F : rain + 0.3F;
        return rain;
    };
    ASSERT_EQ(m_store.BeginTransaction(), 0);
    for (double t = At(2023, 12, 20); t <= At(2023, 12, 31, 20); t = OleDate::AddSeconds(t, 41 * 60))
        Append(RecordAt(t, nextRain()));
    std::vector<WeatherRecord> pending;
    for (double t = At(2023, 12, 31, 21); t < At(2024, 1, 2, 3); t = OleDate::AddSeconds(t, 17 * 60))
        pending.push_back(RecordAt(t, nextRain()));
    pending.push_back(RecordAt(At(2024, 1, 3), nextRain()));
    pending.push_back(RecordAt(At(2024, 1, 3, 0, 1), 0.0F));

    const auto sums = m_store.ComputeRainSumsBeforeAppending(pending);
    ASSERT_TRUE(sums);
    std::vector<StoredRecordRef> rows;
    for (const WeatherRecord& record : pending)
        rows.push_back({Append(record), record.Time});
    ASSERT_EQ(m_store.CommitTransaction(), 0);
    EXPECT_THAT(*sums, ElementsAreArray(ReferenceRainSums(m_store, rows)));
}
