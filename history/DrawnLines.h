#pragma once

#include "history/ChartTimeScale.h"
#include "history/GraphQuantity.h"
#include "store/SeriesDecimation.h"

#include <QList>
#include <QPointF>

#include <array>
#include <span>
#include <vector>

// The lines of a plot as the chart draws them at one width: each reduced to
// the pixel columns of the range and placed on the time axis. Made on the
// thread that reads the lines, so that showing them costs the window little.
struct DrawnLines {
    int pixelColumns = 0; // 0: none made
    std::array<QList<QPointF>, kGraphSeriesCount> lines;

    static DrawnLines For(const std::array<std::vector<GraphPoint>, kGraphSeriesCount>& points, double from, double to,
                          int pixelColumns);

    // One line so drawn; the time scale keeps what it looked up for the next.
    static QList<QPointF> Line(std::span<const GraphPoint> points, double from, double to, int pixelColumns,
                               ChartTimeScale& time);
};
