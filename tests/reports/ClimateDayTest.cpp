#include "ReportFixture.h"

#include "LocalZone.h"

#include "reports/ClimateDay.h"
#include "reports/PeriodFigures.h"
#include "settings/PrivateProfile.h"
#include "station/Units.h"
#include "store/DailySummaryBuilder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct HandComputedDay {
    const char* name;
    std::function<std::vector<WeatherRecord>()> records;
    ReportOptions options;
    QDate date;
    double mean;
    double coverage;
    bool incomplete;
    double heatingDegrees;
    double coolingDegrees;
    double rain;
    std::optional<int> direction;
};

std::vector<WeatherRecord> Joined(std::vector<WeatherRecord> first, const std::vector<WeatherRecord>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<HandComputedDay> Days()
{
    return {
        // 01:00..12:00 hourly at 10 °C, nothing 12:00..18:00, then 18:10..24:00 every ten minutes at 20 °C:
        // 12 h at 10 and 6 h at 20 weigh (120 + 120) / 18 = 13.33, not the 17.5 of the 48 records; the
        // record stamped midnight closes the day.
        {"GapWeighsNothing",
         [] {
             return Joined(Readings(At(2026, 5, 10), At(2026, 5, 10, 12), 60, 10.0F),
                           Readings(At(2026, 5, 10, 18), At(2026, 5, 11), 10, 20.0F));
         },
         MetricOptions(), QDate(2026, 5, 10), 40.0 / 3.0, 0.75, true, 18.3 - 40.0 / 3.0, 0.0, 0.0, 270},
        // The clocks go forward at 02:00: the day has 23 hours, and 23 hourly records cover it whole.
        {"SpringForwardDayOf23Hours",
         [] {
             auto records = Readings(At(2026, 3, 29, 2), At(2026, 3, 30), 60, 5.0F);
             records.insert(records.begin(), Reading(At(2026, 3, 29, 1), 5.0F));
             return records;
         },
         MetricOptions(), QDate(2026, 3, 29), 5.0, 1.0, false, 13.3, 0.0, 0.0, 270},
        // The clocks go back: 24 hourly records cover 24 of the day's 25 hours.
        {"FallBackDayOf25Hours", [] { return Readings(At(2026, 10, 25), At(2026, 10, 26), 60, 20.0F); },
         MetricOptions(), QDate(2026, 10, 25), 20.0, 24.0 / 25.0, false, 0.0, 1.7, 0.0, 270},
        // 350° and 10° at the same speed average to north, not to south.
        {"WindAroundNorth",
         [] {
             auto records = Readings(At(2026, 6, 1), At(2026, 6, 2), 60, 18.3F);
             for (std::size_t i = 0; i < records.size(); ++i)
                 records[i].WindDirection = i % 2 == 0 ? 350 : 10;
             return records;
         },
         MetricOptions(), QDate(2026, 6, 1), 18.3, 1.0, false, 0.0, 0.0, 0.0, 0},
        // The counter wraps between two records: the download stores no rain for that record, and the
        // day's rain is its records' Rain, never a difference of counters or the console's day total.
        {"RainOverACounterWrap",
         [] {
             auto records = Readings(At(2026, 7, 1), At(2026, 7, 2), 60, 25.0F);
             const std::int32_t counters[] = {131067, 131070, 2, 5};
             const float rain[] = {0.3F, 0.3F, 0.0F, 0.3F};
             for (std::size_t i = 0; i < 4; ++i) {
                 records[i].Rcount = counters[i];
                 records[i].Rain = rain[i];
                 records[i].RainDay = 99.0F;
             }
             return records;
         },
         MetricOptions(), QDate(2026, 7, 1), 25.0, 1.0, false, 0.0, 25.0 - 18.3, 0.9, 270},
        // In °F and inches: 20 °C is 68 °F, three degrees over the 65 °F base; 25.4 mm is an inch.
        {"FahrenheitAndInches",
         [] {
             auto records = Readings(At(2026, 8, 1), At(2026, 8, 2), 60, 20.0F);
             records[3].Rain = 25.4F;
             return records;
         },
         ImperialOptions(), QDate(2026, 8, 1), 68.0, 1.0, false, 0.0, 3.0, 1.0, 270},
    };
}

} // namespace

TEST(ClimateDay, HandComputedDays)
{
    const LocalZone berlin("Europe/Berlin");
    for (const HandComputedDay& expected : Days()) {
        SCOPED_TRACE(expected.name);
        const std::vector<DailySummary> summaries = SummariseDays(expected.records());
        ASSERT_EQ(summaries.size(), 1U);
        const ClimateDay day = MakeClimateDay(summaries.front(), expected.options);
        EXPECT_EQ(day.date, expected.date);
        ASSERT_TRUE(day.mean);
        EXPECT_NEAR(*day.mean, expected.mean, 1e-4);
        EXPECT_NEAR(day.coverage, expected.coverage, 1e-9);
        EXPECT_EQ(day.incomplete, expected.incomplete);
        EXPECT_NEAR(day.heatingDegrees, expected.heatingDegrees, 1e-4);
        EXPECT_NEAR(day.coolingDegrees, expected.coolingDegrees, 1e-4);
        EXPECT_NEAR(day.rain, expected.rain, 1e-5);
        EXPECT_EQ(day.dominantDirection, expected.direction);
    }
}

TEST(ClimateDay, DayCountsUseTheThresholdsOfTheUnit)
{
    // A day of 32 °C / 0 °C, one of 0 °C / -18 °C with 0.25 mm of rain, and one of 20 °C with 2 mm.
    std::vector<WeatherRecord> records;
    const auto day = [&](int dayOfMonth, float high, float low, float rain) {
        auto readings = Readings(At(2026, 1, dayOfMonth), At(2026, 1, dayOfMonth + 1), 60, (high + low) / 2);
        readings[5].OutTemp = high;
        readings[6].OutTemp = low;
        readings[7].Rain = rain;
        records.insert(records.end(), readings.begin(), readings.end());
    };
    day(1, 32.0F, 0.0F, 0.0F);
    day(2, 0.0F, -18.0F, 0.25F);
    day(3, 20.0F, 20.0F, 2.0F);

    struct Expected {
        const char* units;
        ReportOptions options;
        int hot, icy, frost, severeFrost, rainLight, rainModerate;
    };
    // 32 °C is 89.6 °F (under 90 °F); -18 °C is -0.4 °F; 0.25 mm is under 0.01 in, 2 mm under 0.1 in.
    const Expected cases[]
        = {{"metric", MetricOptions(), 1, 1, 2, 1, 2, 1}, {"imperial", ImperialOptions(), 0, 1, 2, 1, 1, 0}};
    for (const Expected& expected : cases) {
        SCOPED_TRACE(expected.units);
        std::vector<ClimateDay> days;
        for (const DailySummary& summary : SummariseDays(records))
            days.push_back(MakeClimateDay(summary, expected.options));
        const PeriodFigures period = SummarisePeriod(days, expected.options);
        EXPECT_EQ(period.hotDays, expected.hot);
        EXPECT_EQ(period.icyDays, expected.icy);
        EXPECT_EQ(period.frostDays, expected.frost);
        EXPECT_EQ(period.severeFrostDays, expected.severeFrost);
        EXPECT_EQ(period.rainDaysLight, expected.rainLight);
        EXPECT_EQ(period.rainDaysModerate, expected.rainModerate);
        EXPECT_EQ(period.rainDaysHeavy, 0);
    }
}

TEST(ReportOptions, BasesAndCoverageComeFromTheSettingsOrTheUnitsDefaults)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Main.ini"));
    const ReportOptions defaults = LoadReportOptions(path, UnitCode::Fahrenheit, UnitCode::Inch, 0, 0);
    EXPECT_DOUBLE_EQ(defaults.heatBase, 65.0);
    EXPECT_DOUBLE_EQ(defaults.coolBase, 65.0);
    EXPECT_DOUBLE_EQ(defaults.minCoverage, 0.8);

    const QString section = QStringLiteral("Reports");
    ASSERT_TRUE(PrivateProfile::WriteString(path, section, QStringLiteral("HeatBase"), QStringLiteral("15.5")));
    ASSERT_TRUE(PrivateProfile::WriteString(path, section, QStringLiteral("CoolBase"), QStringLiteral("warm")));
    ASSERT_TRUE(PrivateProfile::WriteString(path, section, QStringLiteral("MinCoverage"), QStringLiteral("50")));
    ASSERT_TRUE(PrivateProfile::WriteString(path, section, QStringLiteral("Name"), QStringLiteral("Garden")));
    const ReportOptions set = LoadReportOptions(path, UnitCode::Celsius, UnitCode::Millimetre, 0, 0);
    EXPECT_DOUBLE_EQ(set.heatBase, 15.5);
    EXPECT_DOUBLE_EQ(set.coolBase, 18.3); // not a number: the unit's base
    EXPECT_DOUBLE_EQ(set.minCoverage, 0.5);
    EXPECT_EQ(set.stationName, QStringLiteral("Garden"));
}
