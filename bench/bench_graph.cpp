// The graph window plotting four lines of 500,000 points each, from the
// query to the written JPEG, against giving every point to the chart; and
// how many pixels of the reduced drawing differ from the full one.
#include "bench_history_data.h"
#include "tests/history/support/EnterRange.h"

#include "ScriptedBoxes.h"

#include "texts/InterfaceLanguage.h"
#include "history/windows/GraphChartView.h"
#include "history/GraphSeries.h"
#include "history/windows/Grapsh.h"
#include "resources/ControlId.h"
#include "station/OleDate.h"
#include "store/CRecordStore.h"

#include <QApplication>
#include <QComboBox>
#include <QImageWriter>
#include <QLineSeries>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double DifferingPixelShare(const QImage& reduced, const QImage& full)
{
    if (reduced.size() != full.size())
        return 1.0;
    const QImage a = reduced.convertToFormat(QImage::Format_RGB32);
    const QImage b = full.convertToFormat(QImage::Format_RGB32);
    long long differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            differing += left[x] != right[x] ? 1 : 0;
    }
    return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

// The reference: the same query, then every point handed to the chart and the chart written.
double EveryPointMs(GraphChartView& chart, const QString& databasePath, ScriptedBoxes& boxes,
                    const InterfaceTexts& texts, const QString& jpegPath, QImage& drawn)
{
    const auto start = Clock::now();
    CRecordStore store(boxes);
    if (store.Open(databasePath) != 0)
        return 0.0; // the caller finds the box
    const auto plan = GraphQuantityPlan::For(GraphQuantity::Temperature, texts);
    const auto series = GraphSeries::Load(store, HistoryBenchData::FirstRecords(), plan, DownloadParams{});
    if (!series)
        return 0.0;
    for (int line = 0; line < kGraphSeriesCount; ++line) {
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(series->points[static_cast<std::size_t>(line)].size()));
        for (const GraphPoint& point : series->points[static_cast<std::size_t>(line)])
            points.append(QPointF(static_cast<qreal>(OleDate::ToQDateTime(point.x).toMSecsSinceEpoch()), point.y));
        chart.Series(line).replace(points);
    }
    drawn = chart.grab().toImage();
    QImageWriter writer(jpegPath, "jpeg");
    writer.setQuality(100);
    writer.write(drawn);
    return Milliseconds(Clock::now() - start);
}

void BM_Graph4x500kToJpeg(benchmark::State& state)
{
    const QString databasePath = HistoryBenchData::DatabasePath();
    ScriptedBoxes boxes;
    InterfaceTexts texts;
    texts.Load(InterfaceLanguage::kEnglish);
    Grapsh dialog({texts, boxes, HistoryBenchData::DataDirectory()}, StationData{});
    dialog.resize(1000, 600);
    dialog.show();
    EnterRange(&dialog, HistoryBenchData::FirstRecords().from, HistoryBenchData::FirstRecords().to);
    FindControl<QComboBox>(&dialog, Grapsh::Quantity)->setCurrentIndex(static_cast<int>(GraphQuantity::Temperature));
    const QString jpegPath = HistoryBenchData::DataDirectory() + QStringLiteral("/graph.jpeg");

    double reducedMs = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        FindControl<QPushButton>(&dialog, Grapsh::SearchButton)->click();
        while (dialog.Loading())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        dialog.ExportTo(jpegPath);
        reducedMs = Milliseconds(Clock::now() - start);
        state.SetIterationTime(reducedMs / 1000.0);
    }
    const QImage reduced = dialog.Chart().grab().toImage();
    const bool written = boxes.TakeTexts() == QStringList{QStringLiteral("Export succeeded")};
    std::size_t drawnPoints = 0;
    for (int line = 0; line < kGraphSeriesCount; ++line)
        drawnPoints += static_cast<std::size_t>(dialog.Chart().Series(line).count());

    QImage full;
    const double everyPoint
        = EveryPointMs(dialog.Chart(), databasePath, boxes, texts,
                       HistoryBenchData::DataDirectory() + QStringLiteral("/graph-full.jpeg"), full);
    if (!written || dialog.Chart().AllPoints(0).size() != HistoryBenchData::kRecords) {
        state.SkipWithError("the chart was not plotted and written");
        return;
    }
    state.counters["query_to_jpeg_ms"] = reducedMs;
    state.counters["every_point_ms"] = everyPoint;
    state.counters["speedup"] = everyPoint / reducedMs;
    state.counters["drawn_points"] = static_cast<double>(drawnPoints);
    state.counters["pixels_differing_pct"] = DifferingPixelShare(reduced, full) * 100.0;
}

} // namespace

BENCHMARK(BM_Graph4x500kToJpeg)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
