#include "store/SeriesDecimation.h"

std::vector<GraphPoint> DecimateForColumns(std::span<const GraphPoint> points, double xFirst, double xLast,
                                           int pixelColumns)
{
    const auto columns = static_cast<std::size_t>(std::max(pixelColumns, 1));
    if (points.size() <= columns * ColumnDecimator::kPointsPerColumn || xLast <= xFirst)
        return {points.begin(), points.end()};
    ColumnDecimator decimator(xFirst, xLast, pixelColumns);
    for (const GraphPoint& point : points)
        decimator.Add(point);
    return decimator.Finish();
}
