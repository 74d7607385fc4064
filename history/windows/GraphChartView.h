#pragma once

#include "history/ChartTimeScale.h"
#include "history/DrawnLines.h"
#include "history/GraphLeftAxis.h"
#include "history/GraphQuantity.h"
#include "store/SeriesDecimation.h"

#include <QChartView>

#include <algorithm>
#include <array>
#include <vector>

class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

// The chart of the graph window: four lines against a date-time axis and a
// titled value axis. It keeps every point of every line and draws each line
// through as many points as it has pixel columns (the lowest and highest of
// each column kept), again whenever its size changes. The screen and the
// saved image are the same drawing.
class GraphChartView : public QChartView {
    Q_OBJECT

public:
    static constexpr int kLineWidth = 2;

    explicit GraphChartView(QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    void SetLegendVisible(bool visible);
    // A line's legend entry; lines 2 and 3 may be left out of the legend.
    void SetSeriesTitle(int line, const QString& title);
    void SetSeriesInLegend(int line, bool shown);
    // Drops every point of every line and fixes the time axis to the range.
    void ClearPoints(double from, double to);
    // Shows the lines of a plot and places the value axis for them; `drawn`
    // is used when made for the width the chart has now.
    void ShowLines(std::array<std::vector<GraphPoint>, kGraphSeriesCount> lines, DrawnLines drawn,
                   const GraphLeftAxis& axis);
    // The columns a line is reduced to: at least as many as the plot area has
    // pixels, known even before the chart has been laid out.
    int PixelColumns() const { return std::max(1, width()); }

    QLineSeries& Series(int line) const { return *m_series[static_cast<std::size_t>(line)]; }
    QValueAxis& LeftAxis() const { return *m_leftAxis; }
    QDateTimeAxis& BottomAxis() const { return *m_bottomAxis; }
    const std::vector<GraphPoint>& AllPoints(int line) const { return m_points[static_cast<std::size_t>(line)]; }

    // Writes what the chart shows as a JPEG image; the file appears only
    // when it is complete. False with the reason when it could not be written.
    bool SaveJpeg(const QString& path, QString& error);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void DrawLines();
    void SetLeftAxis(const GraphLeftAxis& axis);
    void ScaleAutomaticAxis();
    void SetLeftRange(double minimum, double maximum, bool roundEnds);
    void PlaceTicks();

    std::array<QLineSeries*, kGraphSeriesCount> m_series{};
    std::array<std::vector<GraphPoint>, kGraphSeriesCount> m_points;
    QDateTimeAxis* m_bottomAxis = nullptr;
    QValueAxis* m_leftAxis = nullptr;
    double m_from = 0.0;
    double m_to = 0.0;
    ChartTimeScale m_timeScale; // kept while the range stays: a redrawing reuses its offsets
    int m_drawnColumns = 0;
};
