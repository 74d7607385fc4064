// The graph window over 500,000 records, searched with every quantity after
// every other, each shown before the next search and each replaced by the
// next while still being read: the longest time the interface thread cannot
// answer, against how long reading one quantity's lines would hold it if it
// read them itself.
#include "InterfaceStallMeter.h"
#include "bench_history_data.h"
#include "tests/history/support/EnterRange.h"

#include "ScriptedBoxes.h"

#include "history/windows/GraphChartView.h"
#include "history/GraphSeries.h"
#include "history/windows/Grapsh.h"
#include "resources/ControlId.h"
#include "store/CRecordStore.h"
#include "texts/InterfaceLanguage.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kGoalMs = 100.0;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

std::string NameOf(int quantity)
{
    static const char* const kNames[]
        = {"Temperature", "Humidity", "Pressure", "WindSpeed", "Rainfall", "Light", "UVI"};
    return kNames[quantity];
}

// The reference: the lines of each quantity read on the calling thread; the longest.
double LongestReadingMs(const InterfaceTexts& texts, ScriptedBoxes& boxes)
{
    double longest = 0.0;
    for (int quantity = 0; quantity < kGraphQuantityCount; ++quantity) {
        const auto start = Clock::now();
        CRecordStore store(boxes);
        if (store.Open(HistoryBenchData::DatabasePath()) != 0)
            return longest; // told through the boxes, which the run checks
        const auto plan = GraphQuantityPlan::For(static_cast<GraphQuantity>(quantity), texts);
        benchmark::DoNotOptimize(GraphSeries::Load(store, HistoryBenchData::FirstRecords(), plan, DownloadParams{}));
        longest = std::max(longest, Milliseconds(Clock::now() - start));
    }
    return longest;
}

void RunEventsUntil(const std::function<bool()>& done)
{
    while (!done())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Runs the event loop until everything queued before has been handled.
void Settle()
{
    bool settled = false;
    QMetaObject::invokeMethod(
        qApp, [&settled] { settled = true; }, Qt::QueuedConnection);
    RunEventsUntil([&settled] { return settled; });
}

// Chooses the quantity and clicks Search from the event loop, as a user's click arrives.
void ClickSearch(Grapsh& dialog, int quantity)
{
    QMetaObject::invokeMethod(
        &dialog,
        [&dialog, quantity] {
            FindControl<QComboBox>(&dialog, Grapsh::Quantity)->setCurrentIndex(quantity);
            FindControl<QPushButton>(&dialog, Grapsh::SearchButton)->click();
        },
        Qt::QueuedConnection);
}

// Until the lines of the last search are shown and what showing them asked for (the repaint) is done.
void WaitUntilShown(Grapsh& dialog)
{
    Settle();
    RunEventsUntil([&dialog] { return !dialog.Loading(); });
    Settle();
}

struct Longest {
    double stallMs = 0.0;
    double workMs = 0.0;
    std::string during;

    void Take(const InterfaceStallMeter& meter, const std::string& sequence)
    {
        workMs = std::max(workMs, meter.LongestWorkMs());
        if (meter.LongestMs() > stallMs) {
            stallMs = meter.LongestMs();
            during = sequence;
        }
    }
};

void BM_GraphEveryQuantityPairStall(benchmark::State& state)
{
    HistoryBenchData::DatabasePath(); // built before anything is timed
    ScriptedBoxes boxes;
    InterfaceTexts texts;
    texts.Load(InterfaceLanguage::kEnglish);
    const double readingMs = LongestReadingMs(texts, boxes);

    Grapsh dialog({texts, boxes, HistoryBenchData::DataDirectory()}, StationData{});
    dialog.resize(1000, 600);
    dialog.show();
    EnterRange(&dialog, HistoryBenchData::FirstRecords().from, HistoryBenchData::FirstRecords().to);

    Longest shownFirst;
    Longest replaced;
    int searches = 0;
    bool allPlotted = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        InterfaceStallMeter meter;
        for (int before = 0; before < kGraphQuantityCount; ++before) {
            for (int after = 0; after < kGraphQuantityCount; ++after) {
                if (after == before)
                    continue;
                const std::string pair = NameOf(before) + " then " + NameOf(after);
                meter.Reset();
                ClickSearch(dialog, before);
                WaitUntilShown(dialog);
                ClickSearch(dialog, after);
                WaitUntilShown(dialog);
                shownFirst.Take(meter, pair);
                allPlotted = allPlotted && dialog.Chart().AllPoints(0).size() == HistoryBenchData::kRecords;

                meter.Reset();
                ClickSearch(dialog, before);
                ClickSearch(dialog, after);
                WaitUntilShown(dialog);
                replaced.Take(meter, pair + " while read");
                allPlotted = allPlotted && dialog.Chart().AllPoints(0).size() == HistoryBenchData::kRecords;
                searches += 4;
            }
        }
        state.SetIterationTime(Milliseconds(Clock::now() - start) / 1000.0);
    }
    if (!allPlotted || !boxes.Take().isEmpty()) {
        state.SkipWithError("a search did not plot every record");
        return;
    }
    const Longest& worst = shownFirst.stallMs >= replaced.stallMs ? shownFirst : replaced;
    state.SetLabel("longest: " + worst.during);
    state.counters["longest_stall_ms"] = worst.stallMs;
    state.counters["longest_stall_work_ms"] = std::max(shownFirst.workMs, replaced.workMs);
    state.counters["shown_first_stall_ms"] = shownFirst.stallMs;
    state.counters["replaced_stall_ms"] = replaced.stallMs;
    state.counters["goal_ms"] = kGoalMs;
    state.counters["reading_on_interface_ms"] = readingMs;
    state.counters["stall_vs_reading"] = worst.stallMs / readingMs;
    state.counters["searches"] = searches;
}

} // namespace

BENCHMARK(BM_GraphEveryQuantityPairStall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
