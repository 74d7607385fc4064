#pragma once

#include <cstddef>
#include <optional>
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
// exactly the pixels the full line covers, peaks included. Points come in
// ascending x, one at a time, so a range of any length is reduced without
// being held whole.
class ColumnDecimator {
public:
    static constexpr std::size_t kPointsPerColumn = 4;

    ColumnDecimator(double xFirst, double xLast, int pixelColumns);

    void Add(GraphPoint point);
    // What was kept, the last column included; the decimator is empty after.
    std::vector<GraphPoint> Finish();

private:
    struct Kept {
        std::size_t order = 0;
        GraphPoint point;
    };

    std::size_t ColumnOf(double x) const;
    void CloseColumn();

    double m_xFirst;
    std::size_t m_columns;
    double m_columnsPerX;
    std::size_t m_added = 0;
    std::optional<std::size_t> m_column;
    Kept m_first;
    Kept m_lowest;
    Kept m_highest;
    Kept m_last;
    std::vector<GraphPoint> m_kept;
};

// The same for a whole line; a line with few enough points is returned whole.
std::vector<GraphPoint> DecimateForColumns(std::span<const GraphPoint> points, double xFirst, double xLast,
                                           int pixelColumns);
