#pragma once

#include "store/DailySummary.h"

#include <vector>

struct WeatherRecord;

// Adds the records of one day, in time order, into its summary. Each record
// stands for its own interval (the time up to its stamp): a record's value is
// weighted by its Interval, so a gap between records weighs nothing and the
// mean is that of the time the records cover.
class DailySummaryBuilder {
public:
    explicit DailySummaryBuilder(long long day);

    void Add(const WeatherRecord& record);
    const DailySummary& Summary() const { return m_summary; }

private:
    DailySummary m_summary;
};

// The summaries of records in time order, one per day that holds any.
std::vector<DailySummary> SummariseDays(const std::vector<WeatherRecord>& records);
