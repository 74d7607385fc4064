#include "reports/ArchiveRecords.h"

#include <map>

namespace {

constexpr double kNoon = 0.5;

// Follows one kind of run through days in order; a missing day ends it.
class SpellTracker {
public:
    void Add(long long day, bool inSpell, std::optional<Spell>& longest)
    {
        if (!inSpell || day != m_current.lastDay + 1)
            m_current.days = 0;
        if (!inSpell)
            return;
        if (m_current.days == 0)
            m_current.firstDay = day;
        ++m_current.days;
        m_current.lastDay = day;
        if (!longest || m_current.days > longest->days)
            longest = m_current;
    }

private:
    Spell m_current;
};

// The records of one set of days, fed in day order.
class RecordSetBuilder {
public:
    explicit RecordSetBuilder(const DayThresholds& limits) : m_limits(limits) { }

    void Add(const ClimateDay& day)
    {
        const double noon = static_cast<double>(day.summary.day) + kNoon;
        KeepExtreme(m_set.highestTemperature, day.high, true);
        KeepExtreme(m_set.lowestTemperature, day.low, false);
        if (day.mean && !day.incomplete) {
            KeepExtreme(m_set.highestDailyMean, *day.mean, noon, true);
            KeepExtreme(m_set.lowestDailyMean, *day.mean, noon, false);
        }
        KeepExtreme(m_set.highestHumidity, day.humidityHigh, true);
        KeepExtreme(m_set.lowestPressure, day.pressureLow, false);
        KeepExtreme(m_set.highestPressure, day.pressureHigh, true);
        KeepExtreme(m_set.strongestGust, day.gust, true);
        KeepExtreme(m_set.highestRainRate, day.rainRate, true);
        if (day.rain > 0.0)
            KeepExtreme(m_set.wettestDay, day.rain, noon, true);
        const QDate first(day.date.year(), day.date.month(), 1);
        m_monthRain[DayOfDate(first)] += day.rain;
        m_dry.Add(day.summary.day, !AtLeast(day.rain, m_limits.rainLight), m_set.longestDrySpell);
        m_frost.Add(day.summary.day, day.low && AtMost(day.low->value, m_limits.frost), m_set.longestFrostSpell);
    }

    RecordSet Finish()
    {
        for (const auto& [firstDay, rain] : m_monthRain)
            if (rain > 0.0)
                KeepExtreme(m_set.wettestMonth, rain, static_cast<double>(firstDay) + kNoon, true);
        return m_set;
    }

private:
    DayThresholds m_limits;
    RecordSet m_set;
    std::map<long long, double> m_monthRain; // by the first day of the month
    SpellTracker m_dry;
    SpellTracker m_frost;
};

} // namespace

RecordsReport FindRecords(const ClimateArchive& archive)
{
    const DayThresholds limits = ThresholdsFor(archive.Options());
    RecordSetBuilder allTime(limits);
    std::map<int, RecordSetBuilder> years;
    std::vector<RecordSetBuilder> months(12, RecordSetBuilder(limits));
    for (const ClimateDay& day : archive.Days()) {
        allTime.Add(day);
        years.try_emplace(day.date.year(), limits).first->second.Add(day);
        months[static_cast<std::size_t>(day.date.month() - 1)].Add(day);
    }
    RecordsReport report;
    report.allTime = allTime.Finish();
    for (auto& [year, builder] : years)
        report.years.emplace(year, builder.Finish());
    for (std::size_t month = 0; month < months.size(); ++month)
        report.calendarMonths[month] = months[month].Finish();
    return report;
}
