#include "reports/ClimateArchive.h"

#include <algorithm>

namespace {

constexpr int kNormalYears = 3;

} // namespace

ClimateArchive::ClimateArchive(const std::vector<DailySummary>& days, ReportOptions options)
    : m_options(std::move(options))
{
    m_days.reserve(days.size());
    for (const DailySummary& day : days)
        m_days.push_back(MakeClimateDay(day, m_options));
    auto first = m_days.begin();
    while (first != m_days.end()) {
        const int year = first->date.year();
        const int month = first->date.month();
        const auto last = std::find_if(first, m_days.end(), [&](const ClimateDay& day) {
            return day.date.year() != year || day.date.month() != month;
        });
        m_months.emplace(std::pair(year, month), SummarisePeriod(std::span(first, last), m_options));
        first = last;
    }
}

std::vector<ClimateDay> ClimateArchive::DaysOfMonth(int year, int month) const
{
    const QDate firstDate(year, month, 1);
    const long long firstDay = DayOfDate(firstDate);
    const long long lastDay = DayOfDate(firstDate.addMonths(1)) - 1;
    const auto first = std::lower_bound(m_days.begin(), m_days.end(), firstDay,
                                        [](const ClimateDay& day, long long value) { return day.summary.day < value; });
    const auto last = std::upper_bound(first, m_days.end(), lastDay,
                                       [](long long value, const ClimateDay& day) { return value < day.summary.day; });
    return {first, last};
}

std::optional<Departure> ClimateArchive::DepartureOf(int year, int month, const PeriodFigures& figures) const
{
    Departure departure;
    double meanSum = 0.0;
    int meanYears = 0;
    double rainSum = 0.0;
    for (const auto& [key, earlier] : m_months) {
        if (key.first >= year || key.second != month)
            continue;
        ++departure.years;
        rainSum += earlier.rain;
        if (earlier.mean) {
            meanSum += *earlier.mean;
            ++meanYears;
        }
    }
    if (departure.years < kNormalYears)
        return std::nullopt;
    departure.rain = figures.rain - rainSum / departure.years;
    if (figures.mean && meanYears >= kNormalYears)
        departure.temperature = *figures.mean - meanSum / meanYears;
    return departure;
}

MonthlyReport ClimateArchive::Monthly(int year, int month) const
{
    MonthlyReport report;
    report.year = year;
    report.month = month;
    const QDate firstDate(year, month, 1);
    report.days.resize(static_cast<std::size_t>(firstDate.daysInMonth()));
    const std::vector<ClimateDay> days = DaysOfMonth(year, month);
    for (const ClimateDay& day : days)
        report.days[static_cast<std::size_t>(day.date.day() - 1)] = day;
    report.total = SummarisePeriod(days, m_options);
    if (!days.empty())
        report.departure = DepartureOf(year, month, report.total);
    return report;
}

YearlyReport ClimateArchive::Yearly(int year) const
{
    YearlyReport report;
    report.year = year;
    std::vector<ClimateDay> days;
    for (int month = 1; month <= 12; ++month) {
        const auto found = m_months.find({year, month});
        if (found == m_months.end())
            continue;
        const auto index = static_cast<std::size_t>(month - 1);
        report.months[index] = found->second;
        report.departures[index] = DepartureOf(year, month, found->second);
        const std::vector<ClimateDay> ofMonth = DaysOfMonth(year, month);
        days.insert(days.end(), ofMonth.begin(), ofMonth.end());
    }
    report.total = SummarisePeriod(days, m_options);
    return report;
}
