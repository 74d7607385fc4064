#include "history/windows/GraphChartView.h"

#include "station/OleDate.h"

#include <QDateTimeAxis>
#include <QImageWriter>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QSaveFile>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

const std::array<QColor, kGraphSeriesCount> kSeriesColours{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 128, 255),
                                                           QColor(255, 128, 0)};
constexpr int kJpegQuality = 100;
constexpr double kTargetTicks = 8.0;

} // namespace

GraphChartView::GraphChartView(QWidget* parent) : QChartView(parent)
{
    auto* chart = new QChart();
    setChart(chart); // the view owns it
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->setMargins(QMargins(15, 30, 15, 30));

    m_bottomAxis = new QDateTimeAxis(chart);
    m_bottomAxis->setFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    m_leftAxis = new QValueAxis(chart);
    chart->addAxis(m_bottomAxis, Qt::AlignBottom);
    chart->addAxis(m_leftAxis, Qt::AlignLeft);

    for (std::size_t line = 0; line < m_series.size(); ++line) {
        auto* series = new QLineSeries(chart);
        series->setName(QStringLiteral(" "));
        QPen pen(kSeriesColours[line]);
        pen.setWidth(kLineWidth);
        series->setPen(pen);
        series->setPointsVisible(false);
        chart->addSeries(series);
        series->attachAxis(m_bottomAxis);
        series->attachAxis(m_leftAxis);
        m_series[line] = series;
    }
}

void GraphChartView::SetTitle(const QString& title)
{
    chart()->setTitle(title);
}

void GraphChartView::SetLegendVisible(bool visible)
{
    chart()->legend()->setVisible(visible);
}

void GraphChartView::SetSeriesTitle(int line, const QString& title)
{
    Series(line).setName(title);
}

void GraphChartView::SetSeriesInLegend(int line, bool shown)
{
    for (QLegendMarker* marker : chart()->legend()->markers(&Series(line)))
        marker->setVisible(shown);
}

void GraphChartView::ClearPoints(double from, double to)
{
    m_from = from;
    m_to = to;
    m_timeScale = ChartTimeScale();
    for (std::size_t line = 0; line < m_series.size(); ++line) {
        m_points[line].clear();
        m_points[line].shrink_to_fit();
        m_series[line]->clear();
    }
    m_bottomAxis->setRange(OleDate::ToQDateTime(from), OleDate::ToQDateTime(to));
}

void GraphChartView::ShowLines(std::array<std::vector<GraphPoint>, kGraphSeriesCount> lines, DrawnLines drawn,
                               const GraphLeftAxis& axis)
{
    m_points = std::move(lines);
    if (drawn.pixelColumns == PixelColumns()) {
        for (int line = 0; line < kGraphSeriesCount; ++line)
            Series(line).replace(drawn.lines[static_cast<std::size_t>(line)]);
        m_drawnColumns = drawn.pixelColumns;
    } else {
        DrawLines();
    }
    SetLeftAxis(axis);
}

void GraphChartView::SetLeftAxis(const GraphLeftAxis& axis)
{
    m_leftAxis->setTitleText(axis.title);
    if (axis.automatic)
        ScaleAutomaticAxis();
    else
        SetLeftRange(axis.minimum, axis.maximum, false);
}

void GraphChartView::ScaleAutomaticAxis()
{
    double lowest = 0.0;
    double highest = 0.0;
    bool any = false;
    // The drawn points hold the lowest and the highest of every pixel column,
    // so their extremes are those of the whole line, at a fraction of the points.
    for (const QLineSeries* series : m_series) {
        for (const QPointF& point : series->points()) {
            if (!std::isfinite(point.y()))
                continue; // an axis cannot reach it; the line leaves the chart there
            lowest = any ? std::min(lowest, point.y()) : point.y();
            highest = any ? std::max(highest, point.y()) : point.y();
            any = true;
        }
    }
    if (highest <= lowest)
        highest = lowest + 1.0;
    SetLeftRange(lowest, highest, true);
}

void GraphChartView::SetLeftRange(double minimum, double maximum, bool roundEnds)
{
    // The axis lays out its marks as soon as its range changes. With the step
    // of the previous plot still set, a small step over a large range (rain,
    // then light) would be millions of marks and labels: the range changes
    // under a fixed number of marks, and the step suited to it comes after.
    m_leftAxis->setTickType(QValueAxis::TicksFixed);
    m_leftAxis->setRange(minimum, maximum);
    if (roundEnds)
        m_leftAxis->applyNiceNumbers();
    PlaceTicks();
}

void GraphChartView::PlaceTicks()
{
    // Ticks at round values (1, 2 or 5 times a power of ten) inside the fixed range.
    const double span = m_leftAxis->max() - m_leftAxis->min();
    if (!(span > 0.0) || !std::isfinite(span))
        return;
    const double rough = span / kTargetTicks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double fraction = rough / power;
    const double step = (fraction <= 1.0 ? 1.0 : fraction <= 2.0 ? 2.0 : fraction <= 5.0 ? 5.0 : 10.0) * power;
    m_leftAxis->setTickAnchor(0.0);
    m_leftAxis->setTickInterval(step);
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step))));
    m_leftAxis->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
    m_leftAxis->setTickType(QValueAxis::TicksDynamic);
}

void GraphChartView::DrawLines()
{
    m_drawnColumns = PixelColumns();
    for (std::size_t line = 0; line < m_points.size(); ++line)
        m_series[line]->replace(DrawnLines::Line(m_points[line], m_from, m_to, m_drawnColumns, m_timeScale));
}

void GraphChartView::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    if (PixelColumns() != m_drawnColumns)
        DrawLines();
}

bool GraphChartView::SaveJpeg(const QString& path, QString& error)
{
    const QImage image = grab().toImage();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(image)) {
        error = writer.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}
