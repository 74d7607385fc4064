#pragma once

#include <span>
#include <vector>

// A point of a plotted line: x the date-time serial, y the shown value.
struct GraphPoint {
    double x = 0.0;
    double y = 0.0;
};

// Reduces a line with more points than the chart has pixel columns: of the
// points falling in each pixel column it keeps the first, the lowest, the
// highest and the last, in their order. The line drawn through them covers
// exactly the pixels the full line covers, peaks included. Points must be in
// ascending x; a line with few enough points is returned whole.
std::vector<GraphPoint> DecimateForColumns(std::span<const GraphPoint> points, double xFirst, double xLast,
                                           int pixelColumns);
