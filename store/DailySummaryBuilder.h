#pragma once

#include "store/DailySummary.h"

#include <functional>
#include <optional>
#include <vector>

struct WeatherRecord;

// Adds records, in time order, into the summaries of their days, and hands
// each day's on once the next day begins (the last one at Finish). Each
// record stands for its own interval (the time up to its stamp): a record's
// value is weighted by its Interval, so a gap between records weighs nothing
// and the mean is that of the time the records cover.
class DailySummaryBuilder {
public:
    explicit DailySummaryBuilder(std::function<void(const DailySummary&)> dayDone);

    void Add(const WeatherRecord& record);
    void Finish();

private:
    void AddToDay(const WeatherRecord& record);

    std::function<void(const DailySummary&)> m_dayDone;
    std::optional<DailySummary> m_day;
};

// The summaries of records in time order, one per day that holds any.
std::vector<DailySummary> SummariseDays(const std::vector<WeatherRecord>& records);
