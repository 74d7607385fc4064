#include "history/GraphSeries.h"

#include "store/GraphPointValue.h"
#include "station/NoValue.h"
#include "station/WeatherRecord.h"
#include "store/CRecordStore.h"
#include "store/RecordFields.h"

#include <algorithm>

namespace {

// Large pages: the whole range is read, and each query costs a little.
constexpr int kRecordsPerRead = 16384;

struct Line {
    const RecordFields::Field* field = nullptr; // the column plotted; none for an unused line
    std::optional<GraphPointValue> shown;
};

void Widen(ColumnExtremes& extremes, double value)
{
    extremes.maximum = std::max(extremes.maximum.value_or(value), value);
    extremes.minimum = std::min(extremes.minimum.value_or(value), value);
}

} // namespace

ColumnExtremes GraphSeries::ExtremesOf(const QString& column, const GraphQuantityPlan& plan) const
{
    for (std::size_t line = 0; line < plan.series.size(); ++line)
        if (plan.series[line].column == column)
            return extremes[line];
    return {};
}

std::optional<GraphSeries> GraphSeries::Load(CRecordStore& store, HistoryRange range, const GraphQuantityPlan& plan,
                                             const DownloadParams& units, const std::stop_token& stop)
{
    std::array<Line, kGraphSeriesCount> lines;
    QStringList columns; // only these are read: a plot reads every record of its range
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const QString& column = plan.series[line].column;
        lines[line].field = RecordFields::Find(column);
        if (lines[line].field != nullptr) {
            lines[line].shown.emplace(column, units);
            columns.append(column);
        }
    }

    GraphSeries series;
    if (columns.isEmpty())
        return series;
    const auto count = store.CountRange(range.from, range.to);
    if (!count)
        return std::nullopt;
    for (std::size_t line = 0; line < lines.size(); ++line)
        if (lines[line].field != nullptr)
            series.points[line].reserve(static_cast<std::size_t>(*count));

    std::optional<RangeKey> after;
    do {
        if (stop.stop_requested())
            return std::nullopt;
        const auto page = store.ReadRangePage(range.from, range.to, after, kRecordsPerRead, columns);
        if (!page)
            return std::nullopt;
        for (const WeatherRecord& record : page->records) {
            for (std::size_t line = 0; line < lines.size(); ++line) {
                if (lines[line].field == nullptr)
                    continue;
                // The marker of a missing value included.
                const double stored = RecordFields::Read(record, *lines[line].field);
                if (stored == static_cast<double>(kNoValue))
                    continue;
                Widen(series.extremes[line], stored);
                series.points[line].push_back({record.Time, (*lines[line].shown)(stored)});
            }
        }
        after = page->next;
    } while (after);
    return series;
}
