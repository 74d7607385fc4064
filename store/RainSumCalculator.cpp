#include "store/RainSumCalculator.h"

#include "store/DatabaseNames.h"
#include "store/RecordFields.h"
#include "store/RainDay.h"
#include "store/RainWindows.h"
#include "store/SqlText.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace {

using namespace DatabaseNames;
using SqlText::Quoted;

// Rain of whole rain days from a first day on, as running totals.
class RainDayTotals {
public:
    // The pending rows are counted in their days as if they were stored; none lies before firstDay.
    RainDayTotals(SqliteConnection& connection, long long firstDay, std::span<const PendingRain> pending)
    {
        SqliteStatement days(connection,
                             "SELECT " + Quoted(RainDays::Day) + ", " + Quoted(RainDays::Rain) + " FROM "
                                 + Quoted(kRainDays) + " WHERE " + Quoted(RainDays::Day) + " >= ?1 ORDER BY "
                                 + Quoted(RainDays::Day));
        days.Bind(1, firstDay);
        std::map<long long, double> rainOfDay;
        double storedFromFirstDay = 0.0;
        while (days.Step()) {
            rainOfDay.emplace(days.Integer(0), days.Double(1));
            storedFromFirstDay += days.Double(1);
        }
        for (const PendingRain& row : pending)
            rainOfDay[RainDayOf(row.time)] += row.rain;
        m_runningTotal.push_back(0.0);
        for (const auto& [day, rain] : rainOfDay) {
            m_days.push_back(day);
            m_runningTotal.push_back(m_runningTotal.back() + rain);
        }
        SqliteStatement all(connection, "SELECT total(" + Quoted(RainDays::Rain) + ") FROM " + Quoted(kRainDays));
        all.Step();
        m_beforeFirstDay = all.Double(0) - storedFromFirstDay;
    }

    // Rain of the days first..last (both loaded).
    double Between(long long first, long long last) const
    {
        if (last < first)
            return 0.0;
        return TotalBefore(last + 1) - TotalBefore(first);
    }

    // Rain of every day before `day` (which lies at or after the first loaded day).
    double Before(long long day) const { return m_beforeFirstDay + TotalBefore(day); }

private:
    double TotalBefore(long long day) const
    {
        const auto index = std::lower_bound(m_days.begin(), m_days.end(), day) - m_days.begin();
        return m_runningTotal[static_cast<std::size_t>(index)];
    }

    std::vector<long long> m_days;
    std::vector<double> m_runningTotal; // [i] = rain of m_days[0..i)
    double m_beforeFirstDay = 0.0;
};

// The rows of one rain day, for the part of a window that ends inside it.
class RainDayRows {
public:
    // The pending rows follow every stored row, in time order.
    RainDayRows(SqliteStatement& query, long long day, std::span<const PendingRain> pending)
    {
        query.Bind(1, static_cast<double>(day));
        query.Bind(2, static_cast<double>(day + 1));
        while (query.Step())
            Add(query.Double(0), query.Double(1));
        query.Reset();
        auto row = std::partition_point(pending.begin(), pending.end(),
                                        [day](const PendingRain& each) { return RainDayOf(each.time) < day; });
        for (; row != pending.end() && RainDayOf(row->time) == day; ++row)
            Add(row->time, row->rain);
    }

    // Rain of the day's rows stamped at or before `end`.
    double UpTo(double end) const
    {
        const auto count = std::upper_bound(m_times.begin(), m_times.end(), end) - m_times.begin();
        return count == 0 ? 0.0 : m_runningTotal[static_cast<std::size_t>(count - 1)];
    }

private:
    void Add(double time, double rain)
    {
        m_times.push_back(time);
        m_runningTotal.push_back((m_runningTotal.empty() ? 0.0 : m_runningTotal.back()) + rain);
    }

    std::vector<double> m_times;
    std::vector<double> m_runningTotal;
};

} // namespace

RainSumCalculator::RainSumCalculator(SqliteConnection& connection) : m_connection(connection)
{
}

std::vector<RainSums> RainSumCalculator::Compute(std::span<const StoredRecordRef> rows)
{
    std::vector<double> times;
    times.reserve(rows.size());
    for (const StoredRecordRef& row : rows)
        times.push_back(row.time);
    return ComputeAt(times, {});
}

std::vector<RainSums> RainSumCalculator::ComputeBeforeAppending(std::span<const PendingRain> rows)
{
    std::vector<double> times;
    times.reserve(rows.size());
    for (const PendingRain& row : rows)
        times.push_back(row.time);
    return ComputeAt(times, rows);
}

std::vector<RainSums> RainSumCalculator::ComputeAt(std::span<const double> times, std::span<const PendingRain> pending)
{
    if (times.empty())
        return {};

    std::vector<RainWindows> windows;
    windows.reserve(times.size());
    long long firstDay = std::numeric_limits<long long>::max();
    for (const double time : times) {
        const RainWindows& window = windows.emplace_back(RainWindowsOf(time));
        for (double start : {window.dayStart, window.weekStart, window.monthStart, window.yearStart})
            firstDay = std::min(firstDay, static_cast<long long>(std::floor(start)));
        firstDay = std::min(firstDay, RainDayOf(window.end));
    }
    const RainDayTotals wholeDays(m_connection, firstDay, pending);

    SqliteStatement dayRowsQuery(m_connection,
                                 "SELECT " + Quoted(RecordFields::Time) + ", " + Quoted(RecordFields::Rain) + " FROM "
                                     + Quoted(kRecords) + " WHERE " + Quoted(RecordFields::Time) + " > ?1 AND "
                                     + Quoted(RecordFields::Time) + " <= ?2 ORDER BY " + Quoted(RecordFields::Time));
    std::map<long long, RainDayRows> endDays;
    auto endDayRows = [&](long long day) -> const RainDayRows& {
        auto found = endDays.find(day);
        if (found == endDays.end())
            found = endDays
                        .emplace(std::piecewise_construct, std::forward_as_tuple(day),
                                 std::forward_as_tuple(dayRowsQuery, day, pending))
                        .first;
        return found->second;
    };

    std::vector<RainSums> sums;
    sums.reserve(times.size());
    for (const RainWindows& window : windows) {
        const long long endDay = RainDayOf(window.end);
        const double endDayPart = endDayRows(endDay).UpTo(window.end);
        // A window from midnight `start` holds the whole days start..endDay-1 and
        // the part of endDay up to its end; it is empty when it starts at its end.
        auto from = [&](double start) {
            if (!(start < window.end))
                return 0.0F;
            const auto startDay = static_cast<long long>(start);
            return static_cast<float>(wholeDays.Between(startDay, endDay - 1) + endDayPart);
        };
        sums.push_back({from(window.dayStart), from(window.weekStart), from(window.monthStart), from(window.yearStart),
                        static_cast<float>(wholeDays.Before(endDay) + endDayPart)});
    }
    return sums;
}

void RainSumCalculator::Write(std::span<const StoredRecordRef> rows, std::span<const RainSums> sums,
                              const std::function<void(int)>& rowDone)
{
    SqliteStatement update(m_connection,
                           "UPDATE " + Quoted(kRecords) + " SET " + Quoted(RecordFields::RainDay) + " = ?1, "
                               + Quoted(RecordFields::RainWeek) + " = ?2, " + Quoted(RecordFields::RainMonth)
                               + " = ?3, " + Quoted(RecordFields::RainYear) + " = ?4, "
                               + Quoted(RecordFields::RainTotals) + " = ?5 WHERE rowid = ?6");
    for (std::size_t i = 0; i < rows.size() && i < sums.size(); ++i) {
        const RainSums& sum = sums[i];
        update.Bind(1, static_cast<double>(sum.day));
        update.Bind(2, static_cast<double>(sum.week));
        update.Bind(3, static_cast<double>(sum.month));
        update.Bind(4, static_cast<double>(sum.year));
        update.Bind(5, static_cast<double>(sum.total));
        update.Bind(6, rows[i].rowId);
        update.Step();
        update.Reset();
        if (rowDone)
            rowDone(static_cast<int>(i + 1));
    }
}
