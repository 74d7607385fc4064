#include "history/DrawnLines.h"

DrawnLines DrawnLines::For(const std::array<std::vector<GraphPoint>, kGraphSeriesCount>& points, double from, double to,
                           int pixelColumns)
{
    DrawnLines drawn;
    drawn.pixelColumns = pixelColumns;
    ChartTimeScale time;
    for (std::size_t line = 0; line < points.size(); ++line)
        drawn.lines[line] = Line(points[line], from, to, pixelColumns, time);
    return drawn;
}

QList<QPointF> DrawnLines::Line(std::span<const GraphPoint> points, double from, double to, int pixelColumns,
                                ChartTimeScale& time)
{
    const auto kept = DecimateForColumns(points, from, to, pixelColumns);
    QList<QPointF> line;
    line.reserve(static_cast<qsizetype>(kept.size()));
    for (const GraphPoint& point : kept)
        line.append(QPointF(time.Milliseconds(point.x), point.y));
    return line;
}
