#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// A point of a plotted line: x the date-time serial, y the shown value.
struct GraphPoint {
    double x = 0.0;
    double y = 0.0;
};

// Reduces a line with more points than the chart has pixel columns: of the
// points falling in each pixel column it keeps the first, the lowest, the
// highest and the last, in their order. The line drawn through them covers
// exactly the pixels the full line covers, peaks included. Points come in
// ascending x, one at a time, so a range of any length is reduced without
// being held whole. A point is any type with the x and y of GraphPoint; what
// else it carries (the row it was read from) stays with the points kept.
template <typename Point>
class ColumnDecimatorOf {
public:
    static constexpr std::size_t kPointsPerColumn = 4;

    ColumnDecimatorOf(double xFirst, double xLast, int pixelColumns)
        : m_xFirst(xFirst)
        , m_columns(static_cast<std::size_t>(std::max(pixelColumns, 1)))
        , m_columnsPerX(xLast > xFirst ? static_cast<double>(m_columns) / (xLast - xFirst) : 0.0)
    {
    }

    void Add(const Point& point)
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

    // What was kept, the last column included; the decimator is empty after.
    std::vector<Point> Finish()
    {
        CloseColumn();
        m_added = 0;
        return std::exchange(m_kept, {});
    }

private:
    struct Kept {
        std::size_t order = 0;
        Point point;
    };

    std::size_t ColumnOf(double x) const
    {
        const double column = (x - m_xFirst) * m_columnsPerX;
        return column <= 0.0 ? std::size_t{0} : std::min(static_cast<std::size_t>(column), m_columns - 1);
    }

    void CloseColumn()
    {
        if (!m_column)
            return;
        std::array<Kept, kPointsPerColumn> chosen{m_first, m_lowest, m_highest, m_last};
        std::sort(chosen.begin(), chosen.end(), [](const Kept& a, const Kept& b) { return a.order < b.order; });
        const auto end = std::unique(chosen.begin(), chosen.end(),
                                     [](const Kept& a, const Kept& b) { return a.order == b.order; });
        for (auto kept = chosen.begin(); kept != end; ++kept)
            m_kept.push_back(kept->point);
        m_column.reset();
    }

    double m_xFirst;
    std::size_t m_columns;
    double m_columnsPerX;
    std::size_t m_added = 0;
    std::optional<std::size_t> m_column;
    Kept m_first;
    Kept m_lowest;
    Kept m_highest;
    Kept m_last;
    std::vector<Point> m_kept;
};

using ColumnDecimator = ColumnDecimatorOf<GraphPoint>;

// The same for a whole line; a line with few enough points is returned whole.
std::vector<GraphPoint> DecimateForColumns(std::span<const GraphPoint> points, double xFirst, double xLast,
                                           int pixelColumns);
