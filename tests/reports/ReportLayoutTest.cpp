#include "ReportFixture.h"

#include "LocalZone.h"

#include "reports/NoaaText.h"
#include "reports/ReportJson.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// February 2026: day 1 and 2 whole (hourly), day 3 without records, day 4 only its first six hours.
std::vector<WeatherRecord> February()
{
    std::vector<WeatherRecord> records;
    for (int day : {1, 2}) {
        auto readings = Readings(At(2026, 2, day), At(2026, 2, day + 1), 60, static_cast<float>(day));
        readings[13].OutTemp = 7.0F + 2.0F * static_cast<float>(day); // 14:00
        readings[4].OutTemp = -3.0F;                                  // 05:00
        readings[15].Gust = 12.5F;                                    // 16:00
        readings[9].Rain = 2.5F * static_cast<float>(day);
        records.insert(records.end(), readings.begin(), readings.end());
    }
    const auto partial = Readings(At(2026, 2, 4), At(2026, 2, 4, 6), 60, 0.5F);
    records.insert(records.end(), partial.begin(), partial.end());
    return records;
}

QStringList Lines(const QString& text)
{
    return text.split(QLatin1Char('\n'));
}

} // namespace

TEST(ReportLayout, MonthlySummaryLinesUpAsTheClimatologicalLayout)
{
    const LocalZone berlin("Europe/Berlin");
    ReportOptions options = MetricOptions();
    options.stationName = QStringLiteral("Garden");
    const ClimateArchive archive = ArchiveOf(February(), options);
    const QStringList lines = Lines(NoaaText::Monthly(archive.Monthly(2026, 2), options));
    const QStringList expectedHead = {
        QStringLiteral("                  MONTHLY CLIMATOLOGICAL SUMMARY for FEB 2026"),
        QString(),
        QStringLiteral("NAME: Garden"),
        QStringLiteral("TEMPERATURE (°C), RAIN (mm), WIND SPEED (m/s)"),
        QString(),
        QStringLiteral("                                       HEAT  COOL          AVG"),
        QStringLiteral("       MEAN                             DEG   DEG         WIND              DOM"),
        QStringLiteral(" DAY   TEMP   HIGH  TIME    LOW  TIME  DAYS  DAYS   RAIN SPEED  HIGH  TIME  DIR"),
        QStringLiteral("---------------------------------------------------------------------------------"),
        // 22 hours at 1 °C, one at 9 and one at -3: a mean of 28 / 24 = 1.17, 17.13 degrees under the base.
        QStringLiteral("   1    1.2    9.0 14:00   -3.0 05:00  17.1   0.0    2.5   2.0  12.5 16:00  270"),
        // (44 + 11 - 3) / 24 = 2.17.
        QStringLiteral("   2    2.2   11.0 14:00   -3.0 05:00  16.1   0.0    5.0   2.0  12.5 16:00  270"),
        // No records: the day is blank, not zero.
        QStringLiteral("   3"),
        // Six hours of 24: marked incomplete.
        QStringLiteral("   4    0.5    0.5 01:00    0.5 01:00  17.8   0.0    0.0   2.0   4.0 01:00  270 *"),
        QStringLiteral("   5"),
    };
    ASSERT_GE(lines.size(), expectedHead.size());
    EXPECT_EQ(lines.mid(0, expectedHead.size()), expectedHead);
    const qsizetype total = lines.indexOf(QStringLiteral("  28")) + 2;
    ASSERT_LT(total, lines.size());
    // The month: the mean of the daily means (1.28), the highest high and its day, the lowest low and the first
    // day of it, 17.13 + 16.13 + 17.8 degree days.
    EXPECT_EQ(lines[total],
              QStringLiteral("        1.3   11.0     2   -3.0     1  51.1   0.0    7.5   2.0  12.5     1  270 *"));
    EXPECT_EQ(
        lines.mid(total + 1, 10),
        (QStringList{QString(), QStringLiteral("Departure from normal: fewer than three earlier years of this month"),
                     QStringLiteral("Max >= 32.0: 0"), QStringLiteral("Max <= 0.0: 0"), QStringLiteral("Min <= 0.0: 2"),
                     QStringLiteral("Min <= -18.0: 0"), QStringLiteral("Max rain: 5.0 on day 2"),
                     QStringLiteral("Days of rain: 2 (>= 0.2), 2 (>= 2.0), 0 (>= 20.0)"),
                     QStringLiteral("Heat base: 18.3  Cool base: 18.3"),
                     QStringLiteral("* incomplete: its records cover less than 80 % of the day (1 such days)")}));
}

TEST(ReportLayout, YearlySummaryHasAMonthLineEachWithItsDepartureAndTheYearLine)
{
    const LocalZone berlin("Europe/Berlin");
    // 1 January at 2, 4 and 6 °C with 1, 2 and 3 mm in three earlier years, then 10 °C and 10 mm in 2025,
    // and a day of March 2025 at -5 °C.
    std::vector<WeatherRecord> records;
    const auto day = [&](int year, int month, float temperature, float rain) {
        auto readings = Readings(At(year, month, 1), At(year, month, 2), 60, temperature);
        readings[11].Rain = rain;
        records.insert(records.end(), readings.begin(), readings.end());
    };
    day(2022, 1, 2.0F, 1.0F);
    day(2023, 1, 4.0F, 2.0F);
    day(2024, 1, 6.0F, 3.0F);
    day(2025, 1, 10.0F, 10.0F);
    day(2025, 3, -5.0F, 0.0F);
    const ReportOptions options = MetricOptions();
    const ClimateArchive archive = ArchiveOf(records, options);
    const QStringList lines = Lines(NoaaText::Yearly(archive.Yearly(2025), options));

    const auto lineAfter = [&](const QString& heading, int offset) {
        const qsizetype at = lines.indexOf(heading);
        return at < 0 || at + offset >= lines.size() ? QString() : lines[at + offset];
    };
    // The normal of January is 4 °C and 2 mm: 2025 departs by +6.0 and +8.0.
    EXPECT_EQ(lineAfter(QStringLiteral("TEMPERATURE (°C)"), 6),
              QStringLiteral(
                  " 2025  1   10.0   10.0   10.0  +6.0      8      0   10.0   1   10.0   1     0     0     0     0"));
    EXPECT_EQ(lineAfter(QStringLiteral("TEMPERATURE (°C)"), 7), QStringLiteral(" 2025  2"));
    // March has no earlier year: no departure.
    EXPECT_EQ(lineAfter(QStringLiteral("TEMPERATURE (°C)"), 8),
              QStringLiteral(
                  " 2025  3   -5.0   -5.0   -5.0           23      0   -5.0   1   -5.0   1     0     1     1     0"));
    EXPECT_EQ(lineAfter(QStringLiteral("TEMPERATURE (°C)"), 19),
              QStringLiteral(
                  "            2.5    2.5    2.5           32      0   10.0 JAN   -5.0 MAR     0     1     1     0"));
    EXPECT_EQ(lineAfter(QStringLiteral("RAIN (mm)"), 6),
              QStringLiteral(" 2025  1    10.0    +8.0    10.0    1      1      1      0"));
    EXPECT_EQ(lineAfter(QStringLiteral("RAIN (mm)"), 19),
              QStringLiteral("            10.0            10.0  JAN      1      1      0"));
    EXPECT_EQ(lineAfter(QStringLiteral("WIND SPEED (m/s)"), 5), QStringLiteral(" 2025  1    2.0    4.0    1  270"));
}

TEST(ReportLayout, JsonCarriesTheSameFiguresAndNullForADayWithoutRecords)
{
    const LocalZone berlin("Europe/Berlin");
    const ReportOptions options = MetricOptions();
    const ClimateArchive archive = ArchiveOf(February(), options);
    const QJsonObject month = QJsonDocument::fromJson(ReportJson::Monthly(archive.Monthly(2026, 2), options)).object();
    const QJsonArray days = month[QStringLiteral("days")].toArray();
    ASSERT_EQ(days.size(), 28);
    EXPECT_TRUE(days[2].isNull());
    EXPECT_EQ(days[0][QStringLiteral("high")][QStringLiteral("time")].toString(), QStringLiteral("2026-02-01T14:00"));
    EXPECT_TRUE(days[3][QStringLiteral("incomplete")].toBool());
    EXPECT_DOUBLE_EQ(month[QStringLiteral("total")][QStringLiteral("rain")].toDouble(), 7.5);
    EXPECT_EQ(month[QStringLiteral("units")][QStringLiteral("temperature")].toString(), QStringLiteral("°C"));
}
