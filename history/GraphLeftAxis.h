#pragma once

#include "history/GraphQuantity.h"

#include <QString>

#include <functional>
#include <optional>

struct DownloadParams;

// Largest and smallest stored value of a column in the searched range, in
// base units; nothing when the range holds no value of it.
struct ColumnExtremes {
    std::optional<double> maximum;
    std::optional<double> minimum;
};

// The value axis of a plot: fixed to a range or scaled to the data, its
// title, and whether the legend shows.
struct GraphLeftAxis {
    bool automatic = false;
    double minimum = 0.0;
    double maximum = 0.0;
    QString title;
    bool legendVisible = true;

    using ExtremesQuery = std::function<ColumnExtremes(const QString& column)>;
    // Asks the query only for the columns the quantity's range depends on.
    static GraphLeftAxis For(GraphQuantity quantity, const DownloadParams& units, const ExtremesQuery& extremes);
};
