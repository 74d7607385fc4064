#include "history/SeriesDecimation.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

constexpr std::size_t kPointsPerColumn = 4;

} // namespace

std::vector<GraphPoint> DecimateForColumns(std::span<const GraphPoint> points, double xFirst, double xLast,
                                           int pixelColumns)
{
    const auto columns = static_cast<std::size_t>(std::max(pixelColumns, 1));
    if (points.size() <= columns * kPointsPerColumn || xLast <= xFirst)
        return {points.begin(), points.end()};

    const double columnsPerX = static_cast<double>(columns) / (xLast - xFirst);
    const auto columnOf = [&](double x) {
        const double column = (x - xFirst) * columnsPerX;
        return column <= 0.0 ? std::size_t{0} : std::min(static_cast<std::size_t>(column), columns - 1);
    };

    std::vector<GraphPoint> kept;
    kept.reserve(columns * kPointsPerColumn);
    std::size_t start = 0;
    while (start < points.size()) {
        const std::size_t column = columnOf(points[start].x);
        std::size_t lowest = start;
        std::size_t highest = start;
        std::size_t end = start + 1;
        for (; end < points.size() && columnOf(points[end].x) == column; ++end) {
            if (points[end].y < points[lowest].y)
                lowest = end;
            if (points[end].y > points[highest].y)
                highest = end;
        }
        std::array<std::size_t, kPointsPerColumn> chosen{start, lowest, highest, end - 1};
        std::sort(chosen.begin(), chosen.end());
        const auto last = std::unique(chosen.begin(), chosen.end());
        for (auto index = chosen.begin(); index != last; ++index)
            kept.push_back(points[*index]);
        start = end;
    }
    return kept;
}
