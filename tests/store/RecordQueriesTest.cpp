#include "support/StoreTestSupport.h"

#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"

#include <thread>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

using Cursor = CRecordStore::Cursor;

// Times of the rows on a cursor, in cursor order; closes the cursor.
std::vector<double> TimesOn(CRecordStore& store, Cursor cursor)
{
    std::vector<double> times;
    while (!store.IsEof(cursor)) {
        times.push_back(store.GetColumn(cursor, QStringLiteral("Time")).toDouble());
        EXPECT_EQ(store.MoveNext(cursor), 0);
    }
    store.CloseCursor(cursor);
    return times;
}

class QueriesTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // Stored out of time order on purpose: every query must order by time.
        for (int hour : {12, 10, 11, 13, 9}) {
            WeatherRecord row = RecordAt(Hour(hour), 0.5F * static_cast<float>(hour));
            if (hour == 11)
                row.OutTemp = 65535.0F;
            Append(row);
        }
    }
    static double Hour(int hour) { return At(2024, 6, 1, hour); }
};

} // namespace

TEST_F(QueriesTest, RangeExcludesItsStartIncludesItsEndInTimeOrderWithoutMissingValues)
{
    ASSERT_EQ(m_store.SelectRange(Hour(9), Hour(12), QStringLiteral("OutTemp")), 0);
    EXPECT_THAT(TimesOn(m_store, Cursor::Record), ElementsAre(Hour(10), Hour(12)));

    ASSERT_EQ(m_store.SelectRange(Hour(9), Hour(12), QStringLiteral("InTemp")), 0);
    EXPECT_THAT(TimesOn(m_store, Cursor::Record), ElementsAre(Hour(10), Hour(11), Hour(12)));

    ASSERT_EQ(m_store.SelectCount(Hour(9), Hour(13), QStringLiteral("outtemp")), 0);
    EXPECT_EQ(m_store.GetColumn(Cursor::Record, QStringLiteral("count")).toInt(), 3);
}

TEST_F(QueriesTest, AggregatesOverEmptyOrAllMissingRangesAreNull)
{
    ASSERT_EQ(m_store.SelectMaxMin(Hour(10), Hour(11), QStringLiteral("OutTemp")), 0);
    EXPECT_TRUE(m_store.GetColumn(Cursor::Record, QStringLiteral("Max1")).isNull());
    EXPECT_TRUE(m_store.GetColumn(Cursor::Record, QStringLiteral("MIN1")).isNull());

    ASSERT_EQ(m_store.SelectMaxMin(Hour(8), Hour(13), QStringLiteral("Rain")), 0);
    EXPECT_FLOAT_EQ(m_store.GetColumn(Cursor::Record, QStringLiteral("MAX1")).toFloat(), 6.5F);
    EXPECT_FLOAT_EQ(m_store.GetColumn(Cursor::Record, QStringLiteral("Min1")).toFloat(), 4.5F);

    ASSERT_EQ(m_store.SelectRainSum(Hour(13), Hour(14)), 0);
    EXPECT_TRUE(m_store.GetColumn(Cursor::Record, QStringLiteral("Sum")).isNull());

    ASSERT_EQ(m_store.SelectRainSum(Hour(9), Hour(11)), 0);
    EXPECT_FLOAT_EQ(m_store.GetColumn(Cursor::Record, QStringLiteral("Sum")).toFloat(), 5.0F + 5.5F);

    ASSERT_EQ(m_store.SelectRainTotal(Hour(10)), 0);
    EXPECT_FLOAT_EQ(m_store.GetColumn(Cursor::Record, QStringLiteral("Sum")).toFloat(), 4.5F + 5.0F);
}

TEST_F(QueriesTest, LatestGivesTheNewestRowsOldestFirst)
{
    ASSERT_EQ(m_store.SelectLatest(2), 0);
    EXPECT_THAT(TimesOn(m_store, Cursor::Latest), ElementsAre(Hour(12), Hour(13)));
    ASSERT_EQ(m_store.SelectLatest(50), 0);
    EXPECT_THAT(TimesOn(m_store, Cursor::Latest), ElementsAre(Hour(9), Hour(10), Hour(11), Hour(12), Hour(13)));
}

TEST_F(QueriesTest, OnlyRecordsColumnNamesReachAStatement)
{
    for (const char* name : {"Bogus", "Time; DROP TABLE Records", "OutTemp) OR (1=1", "Sum", ""}) {
        EXPECT_EQ(m_store.SelectRange(0, Hour(23), QString::fromLatin1(name)), 1) << name;
        EXPECT_EQ(m_store.SelectMaxMin(0, Hour(23), QString::fromLatin1(name)), 1) << name;
        EXPECT_EQ(m_store.SelectCount(0, Hour(23), QString::fromLatin1(name)), 1) << name;
        EXPECT_THAT(m_boxes.TakeTexts(), SizeIs(3)) << name;
    }
    EXPECT_EQ(m_store.CountRange(0, Hour(23)), 5);
}

TEST_F(QueriesTest, ReadingPastTheEndIsAReportedError)
{
    ASSERT_EQ(m_store.SelectRange(Hour(12), Hour(13), QStringLiteral("Time")), 0);
    ASSERT_EQ(m_store.MoveNext(Cursor::Record), 0);
    EXPECT_TRUE(m_store.IsEof(Cursor::Record));
    EXPECT_EQ(m_store.MoveNext(Cursor::Record), 1);
    EXPECT_TRUE(m_store.GetColumn(Cursor::Record, QStringLiteral("Time")).isNull());
    EXPECT_THAT(m_boxes.TakeTexts(), SizeIs(2));
}

TEST_F(QueriesTest, DeleteAllEmptiesRecordsParamAndTheRainOfDays)
{
    ASSERT_EQ(m_store.SaveParam(), 0);
    ASSERT_EQ(m_store.DeleteAll(), 0);
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT count(*) FROM Records"), 0);
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT count(*) FROM Param"), 0);

    const StoredRecordRef row{Append(RecordAt(Hour(14), 1.0F)), Hour(14)};
    ASSERT_EQ(m_store.FillRainSums({&row, 1}), 0);
    EXPECT_FLOAT_EQ(QueryNumber(DatabasePath(), "SELECT RainTotals FROM Records"), 1.0);
}

TEST_F(QueriesTest, DeleteAllEmptiesTheRecordsSetAsideToo)
{
    Append(RecordAt(Hour(14)));
    bool setAside = false;
    ASSERT_EQ(m_store.SetAsideIfTimeTaken(RecordAt(Hour(14), 2.0F), Hour(15), setAside), 0);
    ASSERT_TRUE(setAside);
    ASSERT_EQ(m_store.SetAsideIfTimeTaken(RecordAt(Hour(16)), Hour(15), setAside), 0);
    EXPECT_FALSE(setAside);
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT count(*) FROM SetAsideRecords"), 1);

    ASSERT_EQ(m_store.DeleteAll(), 0);
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT count(*) FROM SetAsideRecords"), 0);
}

TEST_F(StoreTest, PagesWalkAHugeRangeOnceInTimeOrderAcrossEqualTimes)
{
    ASSERT_EQ(m_store.BeginTransaction(), 0);
    std::vector<double> expected;
    const double start = At(2024, 1, 1);
    for (int i = 0; i < 1000; ++i) {
        const double time = OleDate::AddSeconds(start, 60.0 * (i / 3)); // three rows share each time
        Append(RecordAt(time));
        if (i >= 3 && i <= 998)
            expected.push_back(time);
    }
    ASSERT_EQ(m_store.CommitTransaction(), 0);
    const double from = start;
    const double to = OleDate::AddSeconds(start, 60.0 * 332);

    EXPECT_EQ(m_store.CountRange(from, to), static_cast<long long>(expected.size()));
    std::vector<double> seen;
    std::optional<RangeKey> after;
    int pages = 0;
    do {
        const auto page = m_store.ReadRangePage(from, to, after, 7); // pages end inside runs of equal times
        ASSERT_TRUE(page);
        for (const WeatherRecord& row : page->records)
            seen.push_back(row.Time);
        after = page->next;
        ++pages;
    } while (after);
    EXPECT_THAT(seen, ElementsAreArray(expected));
    EXPECT_EQ(pages, static_cast<int>(expected.size()) / 7 + 1);
}

TEST_F(StoreTest, StoresOnOtherThreadsSeeOnlyCommittedRows)
{
    ScriptedBoxes readerBoxes;
    CRecordStore reader(readerBoxes);
    ASSERT_EQ(reader.Open(DatabasePath()), 0);

    ASSERT_EQ(m_store.BeginTransaction(), 0);
    Append(RecordAt(At(2024, 2, 1, 12)));
    std::optional<long long> duringTransaction;
    std::thread([&] { duringTransaction = reader.CountRange(0, At(2100, 1, 1)); }).join();
    ASSERT_EQ(m_store.CommitTransaction(), 0);
    std::optional<long long> afterCommit;
    std::thread([&] { afterCommit = reader.CountRange(0, At(2100, 1, 1)); }).join();

    EXPECT_EQ(duringTransaction, 0);
    EXPECT_EQ(afterCommit, 1);
    EXPECT_THAT(readerBoxes.TakeTexts(), IsEmpty());
}

TEST_F(StoreTest, RollbackLeavesNoTrace)
{
    ASSERT_EQ(m_store.BeginTransaction(), 0);
    const StoredRecordRef row{Append(RecordAt(At(2024, 2, 1, 12), 2.5F)), At(2024, 2, 1, 12)};
    m_params.m_nPage = 9;
    ASSERT_EQ(m_store.SaveParam(), 0);
    ASSERT_EQ(m_store.FillRainSums({&row, 1}), 0);
    m_store.RollbackTransaction();

    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT count(*) FROM Records"), 0);
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT count(*) FROM Param"), 0);
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT count(*) FROM RainDays"), 0);
}
