#include "support/HistoryDatabase.h"
#include "support/WaitFor.h"

#include "history/windows/HistoryTableModel.h"
#include "station/OleDate.h"
#include "history/FormatRecordRow.h"

#include <gtest/gtest.h>

namespace {

// Computed when first used: date-time helpers are not ready during static start-up.
double First()
{
    return HistoryDatabase::At(2026, 3, 1, 0, 0, 30);
}
constexpr int kRows = 2000; // several pages of the list

class HistoryTableModelTest : public testing::Test {
protected:
    HistoryTableModelTest()
    {
        m_records = HistoryDatabase::Minutes(First(), kRows);
        m_database.Add(m_records);
        m_units.InTempUnit = 1;
        m_units.WindUnit = 1;
    }

    void ShowAll() { m_model.ShowRange(m_database.Path(), {First() - 1.0, First() + 10.0}, m_units); }

    QStringList Row(int row) const
    {
        QStringList cells;
        for (int column = 0; column < m_model.columnCount(); ++column)
            cells.append(m_model.data(m_model.index(row, column)).toString());
        return cells;
    }

    HistoryDatabase m_database;
    std::vector<WeatherRecord> m_records;
    DownloadParams m_units;
    HistoryTableModel m_model{m_database.Boxes()};
};

TEST_F(HistoryTableModelTest, EveryRowReadsAsTheListFormatsItsRecord)
{
    ShowAll();
    ASSERT_EQ(m_model.rowCount(), kRows);
    ASSERT_TRUE(WaitFor([this] { return m_model.AllPagesFound(); }));
    // Both sides of page boundaries, the last row, and back to the start.
    for (int row : {0, 1, 255, 256, 257, 1023, 1024, 1999, 0, 700}) {
        EXPECT_EQ(Row(row), FormatRecordRow(row + 1, m_records[static_cast<std::size_t>(row)], m_units))
            << "row " << row;
    }
    EXPECT_TRUE(m_database.Boxes().Take().isEmpty());
}

TEST_F(HistoryTableModelTest, RawValuesAreTheStoredOnes)
{
    ShowAll();
    ASSERT_TRUE(WaitFor([this] { return m_model.AllPagesFound(); }));
    const auto raw = [this](int row, int column) {
        return m_model.data(m_model.index(row, column), HistoryTableModel::RawValueRole);
    };
    const WeatherRecord& record = m_records[1500];
    EXPECT_EQ(raw(1500, 0).toInt(), 1501);
    EXPECT_DOUBLE_EQ(raw(1500, 1).toDouble(), record.Time);
    EXPECT_EQ(raw(1500, 2).toInt(), 60);
    EXPECT_FLOAT_EQ(raw(1500, 5).toFloat(), record.OutTemp); // °C, whatever the list shows
    EXPECT_EQ(raw(1500, 11).toInt(), record.WindDirection);
    EXPECT_FLOAT_EQ(raw(1500, 20).toFloat(), record.UV);
}

TEST_F(HistoryTableModelTest, MemoryStaysBoundedHoweverFarItScrolls)
{
    ShowAll();
    ASSERT_TRUE(WaitFor([this] { return m_model.AllPagesFound(); }));
    for (int row = 0; row < kRows; row += 50)
        ASSERT_FALSE(m_model.data(m_model.index(row, 1)).toString().isEmpty()) << row;
    EXPECT_LE(m_model.CachedPages(), HistoryTableModel::kCachedPages);
}

TEST_F(HistoryTableModelTest, RowsAskedForBeforeTheirPageIsFoundArriveLater)
{
    int changes = 0;
    QObject::connect(&m_model, &QAbstractItemModel::dataChanged, [&changes] { ++changes; });
    ShowAll();
    const QString early = m_model.data(m_model.index(kRows - 1, 0)).toString();
    ASSERT_TRUE(WaitFor([this] { return m_model.AllPagesFound(); }));
    if (early.isEmpty()) { // the walker had not reached the last page yet
        EXPECT_GT(changes, 0);
    }
    EXPECT_EQ(m_model.data(m_model.index(kRows - 1, 0)).toString(), QString::number(kRows));
}

} // namespace

namespace {

TEST(HistoryTableModelCount, ALargeRangeGrowsToItsCountAsItIsWalked)
{
    constexpr int kManyRows = static_cast<int>(HistoryTableModel::kCountedAtOnce) + 1000;
    HistoryDatabase database;
    database.Add(HistoryDatabase::Minutes(First(), kManyRows));
    HistoryTableModel model(database.Boxes());
    std::vector<int> finals;
    QObject::connect(&model, &HistoryTableModel::rowCountFinal, [&finals](int rows) { finals.push_back(rows); });

    model.ShowRange(database.Path(), {First() - 1.0, First() + 10.0}, DownloadParams{});
    EXPECT_LE(model.rowCount(), HistoryTableModel::kCountedAtOnce + 1);
    EXPECT_FALSE(model.FinalRowCount()); // counted as far as kCountedAtOnce only
    ASSERT_TRUE(WaitFor([&model] { return model.AllPagesFound(); }));
    EXPECT_EQ(model.rowCount(), kManyRows);
    EXPECT_EQ(model.FinalRowCount(), kManyRows);
    EXPECT_EQ(finals, std::vector<int>{kManyRows});
    EXPECT_EQ(model.data(model.index(kManyRows - 1, 0)).toString(), QString::number(kManyRows));
}

} // namespace
