#pragma once

#include "history/GraphLeftAxis.h"
#include "history/GraphQuantity.h"
#include "history/HistoryRange.h"
#include "store/SeriesDecimation.h"

#include <array>
#include <optional>
#include <stop_token>
#include <vector>

class CRecordStore;
struct DownloadParams;

// Every point of the lines of one plot, and the extremes of the columns
// they come from.
struct GraphSeries {
    std::array<std::vector<GraphPoint>, kGraphSeriesCount> points;
    std::array<ColumnExtremes, kGraphSeriesCount> extremes; // stored values, base units

    // The extremes of a plotted column; nothing for a column not plotted.
    ColumnExtremes ExtremesOf(const QString& column, const GraphQuantityPlan& plan) const;

    // Reads the range once and gathers each line's points: the records whose
    // column holds a value, oldest first, at the precision the value shows.
    // Nothing when the database could not be read (the store has said why)
    // or when a stop was requested.
    static std::optional<GraphSeries> Load(CRecordStore& store, HistoryRange range, const GraphQuantityPlan& plan,
                                           const DownloadParams& units, const std::stop_token& stop = {});
};
