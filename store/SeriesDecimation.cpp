#include "store/SeriesDecimation.h"

#include <algorithm>
#include <array>
#include <utility>

ColumnDecimator::ColumnDecimator(double xFirst, double xLast, int pixelColumns)
    : m_xFirst(xFirst)
    , m_columns(static_cast<std::size_t>(std::max(pixelColumns, 1)))
    , m_columnsPerX(xLast > xFirst ? static_cast<double>(m_columns) / (xLast - xFirst) : 0.0)
{
}

std::size_t ColumnDecimator::ColumnOf(double x) const
{
    const double column = (x - m_xFirst) * m_columnsPerX;
    return column <= 0.0 ? std::size_t{0} : std::min(static_cast<std::size_t>(column), m_columns - 1);
}

void ColumnDecimator::Add(GraphPoint point)
{
    const Kept kept{m_added++, point};
    const std::size_t column = ColumnOf(point.x);
    if (m_column != column) {
        CloseColumn();
        m_column = column;
        m_first = m_lowest = m_highest = kept;
    } else {
        // The first of equal extremes stays, as a full scan finds it.
        if (point.y < m_lowest.point.y)
            m_lowest = kept;
        if (point.y > m_highest.point.y)
            m_highest = kept;
    }
    m_last = kept;
}

void ColumnDecimator::CloseColumn()
{
    if (!m_column)
        return;
    std::array<Kept, kPointsPerColumn> chosen{m_first, m_lowest, m_highest, m_last};
    std::sort(chosen.begin(), chosen.end(), [](const Kept& a, const Kept& b) { return a.order < b.order; });
    const auto end
        = std::unique(chosen.begin(), chosen.end(), [](const Kept& a, const Kept& b) { return a.order == b.order; });
    for (auto kept = chosen.begin(); kept != end; ++kept)
        m_kept.push_back(kept->point);
    m_column.reset();
}

std::vector<GraphPoint> ColumnDecimator::Finish()
{
    CloseColumn();
    m_added = 0;
    return std::exchange(m_kept, {});
}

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
