#include "support/StoreTestSupport.h"

#include "station/NoValue.h"
#include "store/LocalTimeOffsets.h"
#include "store/ReducedRangeReader.h"
#include "store/SeriesDecimation.h"
#include "store/SqliteConnection.h"

#include <algorithm>
#include <random>
#include <vector>

namespace {

const RecordFields::Field* const kOutTemp = &RecordFields::Named(RecordFields::OutTemp);
const RecordFields::Field* const kOutHumi = &RecordFields::Named(RecordFields::OutHumi);

struct Expected {
    double time;
    double value;
    bool operator==(const Expected&) const = default;
};

std::vector<Expected> Plain(const std::vector<ReducedPoint>& points)
{
    std::vector<Expected> plain;
    for (const ReducedPoint& point : points)
        plain.push_back({point.time, point.value});
    return plain;
}

} // namespace

// Rows stored out of time order, with missing values: the engine's reduction
// keeps exactly what the decimator keeps of the range read in time order.
TEST_F(StoreTest, ReducedRangeKeepsWhatTheDecimatorKeepsOfEachColumn)
{
    const double start = At(2025, 3, 1);
    constexpr int kRows = 3000;
    std::vector<int> order(kRows);
    for (int i = 0; i < kRows; ++i)
        order[static_cast<std::size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(11));

    std::vector<WeatherRecord> rows(kRows);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> temperature(-12.0F, 30.0F);
    for (int i = 0; i < kRows; ++i) {
        WeatherRecord& row = rows[static_cast<std::size_t>(i)];
        row = RecordAt(OleDate::AddSeconds(start, 60.0 * i));
        row.OutTemp = i % 7 == 3 ? kNoValue : std::round(temperature(random) * 10.0F) / 10.0F;
        row.OutHumi = i % 11 == 5 ? kNoValueInt : 20 + static_cast<int>(random() % 80);
        row.UtcOffset = 60;
    }
    ASSERT_EQ(m_store.BeginTransaction(), 0);
    for (const int i : order)
        Append(rows[static_cast<std::size_t>(i)]);
    ASSERT_EQ(m_store.CommitTransaction(), 0);

    // The range leaves the first row out and takes the last but a hundred.
    const double from = start;
    const double to = rows[kRows - 101].Time;
    constexpr int kPixelColumns = 90;
    ColumnDecimator temperatures(from, to, kPixelColumns);
    ColumnDecimator humidities(from, to, kPixelColumns);
    for (const WeatherRecord& row : rows) {
        if (row.Time <= from || row.Time > to)
            continue;
        if (!IsNoValue(row.OutTemp))
            temperatures.Add({row.Time, row.OutTemp});
        if (!IsNoValue(row.OutHumi))
            humidities.Add({row.Time, static_cast<double>(row.OutHumi)});
    }
    const auto plain = [](const std::vector<GraphPoint>& points) {
        std::vector<Expected> expected;
        for (const GraphPoint& point : points)
            expected.push_back({point.x, point.y});
        return expected;
    };

    SqliteConnection connection(DatabasePath(), SqliteConnection::Access::ReadOnly);
    const std::vector<const RecordFields::Field*> fields{kOutTemp, kOutHumi};
    const auto reduced = ReducedRangeReader(connection).Read(from, to, fields, kPixelColumns);
    ASSERT_EQ(reduced.size(), 2U);
    EXPECT_EQ(Plain(reduced[0]), plain(temperatures.Finish()));
    EXPECT_EQ(Plain(reduced[1]), plain(humidities.Finish()));
    EXPECT_GT(reduced[0].size(), static_cast<std::size_t>(kPixelColumns) * 3);
    for (const ReducedPoint& point : reduced[1])
        EXPECT_EQ(point.utcSeconds, UtcSecondsOf(point.time, 60));

    // A range without rows keeps nothing.
    EXPECT_TRUE(ReducedRangeReader(connection).Read(to + 1.0, to + 2.0, fields, kPixelColumns)[0].empty());
}

// The two rows of the hour the clocks go back share their local time; each
// kept point is placed in UTC by the offset stored with its own row.
TEST_F(StoreTest, ReducedPointsOfTheRepeatedHourKeepTheirOwnUtcInstants)
{
    const double local = At(2026, 10, 25, 2, 30);
    for (const auto& [offset, outTemp] : {std::pair{120, 9.0F}, std::pair{60, 7.0F}}) {
        WeatherRecord row = RecordAt(local);
        row.OutTemp = outTemp;
        row.UtcOffset = offset;
        row.LocalTimeKind = static_cast<std::int32_t>(LocalTimeKind::Repeated);
        Append(row);
    }
    SqliteConnection connection(DatabasePath(), SqliteConnection::Access::ReadOnly);
    const std::vector<const RecordFields::Field*> fields{kOutTemp};
    const auto reduced = ReducedRangeReader(connection).Read(At(2026, 10, 25), At(2026, 10, 26), fields, 1);
    ASSERT_EQ(reduced[0].size(), 2U);
    EXPECT_EQ(reduced[0][0].value, 9.0);
    EXPECT_EQ(reduced[0][0].utcSeconds, UtcSecondsOf(local, 120));
    EXPECT_EQ(reduced[0][1].value, 7.0);
    EXPECT_EQ(reduced[0][1].utcSeconds, UtcSecondsOf(local, 120) + 3600);
}
