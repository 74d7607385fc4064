#pragma once

#include "reports/ClimateDay.h"
#include "reports/PeriodFigures.h"
#include "reports/ReportOptions.h"

#include <array>
#include <map>
#include <optional>
#include <vector>

// A month against the station's own normal for it: the mean of the same
// month in the earlier years the archive holds it, given three such years.
struct Departure {
    int years = 0;
    std::optional<double> temperature; // month mean minus the normal mean
    double rain = 0.0;                 // month total minus the normal total
};

struct MonthlyReport {
    int year = 0;
    int month = 0;
    std::vector<std::optional<ClimateDay>> days; // one per calendar day; empty without records
    PeriodFigures total;
    std::optional<Departure> departure;
};

struct YearlyReport {
    int year = 0;
    std::array<std::optional<PeriodFigures>, 12> months; // empty without records
    std::array<std::optional<Departure>, 12> departures;
    PeriodFigures total;
};

// The days of an archive, read once, and the summaries made of them.
class ClimateArchive {
public:
    ClimateArchive(const std::vector<DailySummary>& days, ReportOptions options);

    const ReportOptions& Options() const { return m_options; }
    const std::vector<ClimateDay>& Days() const { return m_days; }

    MonthlyReport Monthly(int year, int month) const;
    YearlyReport Yearly(int year) const;

private:
    std::vector<ClimateDay> DaysOfMonth(int year, int month) const;
    std::optional<Departure> DepartureOf(int year, int month, const PeriodFigures& figures) const;

    ReportOptions m_options;
    std::vector<ClimateDay> m_days; // in day order
    // The months the archive holds, by year and month.
    std::map<std::pair<int, int>, PeriodFigures> m_months;
};
