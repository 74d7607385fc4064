#include "support/StoreTestSupport.h"

#include "store/DailySummaryBuilder.h"
#include "store/DailySummaryTable.h"
#include "store/SqliteConnection.h"

namespace {

std::vector<DailySummary> StoredSummaries(const QString& path)
{
    SqliteConnection connection(path);
    return DailySummaryTable::Read(connection, 0, 1000000);
}

} // namespace

// A file of the version before the summaries gets them from the rows it holds, equal to those of the rows.
TEST_F(StoreTest, AnOlderFileGetsTheSummariesOfItsRows)
{
    std::vector<WeatherRecord> records;
    for (int minute = 0; minute < 3 * 24 * 60; minute += 7) {
        WeatherRecord record = RecordAt(At(2025, 3, 30, 0, 0, 0) + minute / 1440.0, minute % 11 == 0 ? 0.3F : 0.0F);
        record.OutTemp = static_cast<float>(minute % 23) - 4.0F;
        record.WindDirection = minute % 360;
        records.push_back(record);
        Append(record);
    }
    m_store.Close();
    {
        SqliteConnection connection(DatabasePath());
        connection.Execute("DROP TABLE DailySummaries");
        connection.Execute("PRAGMA user_version = 4");
    }
    ASSERT_EQ(m_store.Open(DatabasePath()), 0);
    EXPECT_EQ(StoredSummaries(DatabasePath()), SummariseDays(records));
    EXPECT_EQ(SummariseDays(records).size(), 4U); // the first record is stamped midnight: it closes 29 March
}
