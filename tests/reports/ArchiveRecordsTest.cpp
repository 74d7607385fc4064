#include "ReportFixture.h"

#include "LocalZone.h"

#include "reports/ArchiveRecords.h"
#include "reports/ReportColumns.h"
#include "station/OleDate.h"

#include <gtest/gtest.h>

namespace {

// Two years of whole days at 10 °C with rain; the extremes set where the test knows them.
class ArchiveRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every day of January and July 2024 and 2025, 4 mm at 03:00, 10 °C.
        for (int year : {2024, 2025})
            for (int month : {1, 7})
                for (int day = 1; day <= 31; ++day) {
                    auto readings = Readings(At(year, month, day), At(year, month, day) + 1.0, 60, 10.0F);
                    readings[2].Rain = 4.0F;
                    m_records.insert(m_records.end(), readings.begin(), readings.end());
                }
        // A dry run from 5 to 16 July 2025 (12 days), a frost run of 20 to 23 January 2024 (4 days).
        for (WeatherRecord& record : m_records) {
            const QDate date = OleDate::ToQDateTime(record.Time - OleDate::kOneSecond).date();
            if (date >= QDate(2025, 7, 5) && date <= QDate(2025, 7, 16))
                record.Rain = 0.0F;
            if (date >= QDate(2024, 1, 20) && date <= QDate(2024, 1, 23))
                record.OutTemp = -2.0F;
        }
        Set(At(2025, 7, 20, 15, 0), [](WeatherRecord& r) { r.OutTemp = 34.5F; });
        Set(At(2024, 1, 9, 7, 0), [](WeatherRecord& r) { r.OutTemp = -12.0F; });
        Set(At(2024, 7, 2, 18, 0), [](WeatherRecord& r) { r.Gust = 27.5F; });
        Set(At(2025, 1, 30, 4, 0), [](WeatherRecord& r) { r.RelPressure = 968.0F; });
        Set(At(2025, 7, 1, 12, 0), [](WeatherRecord& r) { r.RelPressure = 1041.0F; });
        Set(At(2024, 7, 10, 21, 0), [](WeatherRecord& r) { r.OutHumi = 99; });
        // 30 mm in one hourly record on 12 January 2025: the wettest day and the highest rate.
        Set(At(2025, 1, 12, 16, 0), [](WeatherRecord& r) { r.Rain = 30.0F; });
    }

    void Set(double time, const std::function<void(WeatherRecord&)>& change)
    {
        for (WeatherRecord& record : m_records)
            if (std::abs(record.Time - time) < OleDate::kOneSecond / 2)
                change(record);
    }

    const LocalZone m_berlin{"Europe/Berlin"};
    std::vector<WeatherRecord> m_records;
};

QString When(const std::optional<TimedValue>& value)
{
    return value ? ReportCell::DateAndTime(value->time) : QStringLiteral("none");
}

double ValueOf(const std::optional<TimedValue>& value)
{
    return value ? value->value : -1.0;
}

} // namespace

TEST_F(ArchiveRecordsTest, AllTimeYearAndCalendarMonthRecordsWithTheirTimes)
{
    const RecordsReport records = FindRecords(ArchiveOf(m_records, MetricOptions()));
    const RecordSet& all = records.allTime;
    EXPECT_FLOAT_EQ(ValueOf(all.highestTemperature), 34.5F);
    EXPECT_EQ(When(all.highestTemperature), QStringLiteral("2025-07-20 15:00"));
    EXPECT_FLOAT_EQ(ValueOf(all.lowestTemperature), -12.0F);
    EXPECT_EQ(When(all.lowestTemperature), QStringLiteral("2024-01-09 07:00"));
    EXPECT_FLOAT_EQ(ValueOf(all.strongestGust), 27.5F);
    EXPECT_EQ(When(all.strongestGust), QStringLiteral("2024-07-02 18:00"));
    EXPECT_FLOAT_EQ(ValueOf(all.lowestPressure), 968.0F);
    EXPECT_EQ(When(all.lowestPressure), QStringLiteral("2025-01-30 04:00"));
    EXPECT_FLOAT_EQ(ValueOf(all.highestPressure), 1041.0F);
    EXPECT_EQ(When(all.highestHumidity), QStringLiteral("2024-07-10 21:00"));
    EXPECT_FLOAT_EQ(ValueOf(all.highestRainRate), 30.0F);
    EXPECT_EQ(When(all.highestRainRate), QStringLiteral("2025-01-12 16:00"));
    EXPECT_FLOAT_EQ(ValueOf(all.wettestDay), 34.0F);
    EXPECT_EQ(When(all.wettestDay), QStringLiteral("2025-01-12 12:00"));
    // January 2025: 31 days of 4 mm and the 30 mm.
    EXPECT_FLOAT_EQ(ValueOf(all.wettestMonth), 154.0F);
    EXPECT_EQ(When(all.wettestMonth).left(7), QStringLiteral("2025-01"));
    // The frost run also lowers the daily mean: four days with one hour at -12 or all at -2.
    EXPECT_FLOAT_EQ(ValueOf(all.lowestDailyMean), -2.0F);
    EXPECT_EQ(When(all.lowestDailyMean).left(10), QStringLiteral("2024-01-20"));
    ASSERT_TRUE(all.longestDrySpell);
    EXPECT_EQ(all.longestDrySpell->days, 12);
    EXPECT_EQ(DateOfDay(all.longestDrySpell->firstDay), QDate(2025, 7, 5));
    ASSERT_TRUE(all.longestFrostSpell);
    EXPECT_EQ(all.longestFrostSpell->days, 4);
    EXPECT_EQ(DateOfDay(all.longestFrostSpell->lastDay), QDate(2024, 1, 23));

    ASSERT_EQ(records.years.size(), 2U);
    EXPECT_EQ(When(records.years.at(2024).highestTemperature).left(4), QStringLiteral("2024"));
    EXPECT_FLOAT_EQ(ValueOf(records.years.at(2024).highestRainRate), 4.0F);
    EXPECT_FALSE(records.years.at(2024).longestDrySpell);
    EXPECT_EQ(When(records.years.at(2025).lowestTemperature).left(4), QStringLiteral("2025"));

    const RecordSet& july = records.calendarMonths[6];
    EXPECT_EQ(When(july.highestTemperature), QStringLiteral("2025-07-20 15:00"));
    EXPECT_EQ(When(july.strongestGust), QStringLiteral("2024-07-02 18:00"));
    EXPECT_FLOAT_EQ(ValueOf(july.wettestMonth), 124.0F);
    EXPECT_FALSE(records.calendarMonths[2].highestTemperature);
    // A run never joins the end of January to the start of July.
    EXPECT_FALSE(records.calendarMonths[0].longestDrySpell);
}
