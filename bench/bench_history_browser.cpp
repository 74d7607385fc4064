// The history browser over 500,000 records: the first screen after Search,
// jumps to rows anywhere, and the memory it keeps (after half the jumps and
// after all of them), against filling a table widget item by item as the
// list control was filled (50,000 rows, scaled).
#include "bench_history_data.h"
#include "tests/history/support/EnterRange.h"

#include "BenchRecords.h"
#include "ScriptedBoxes.h"

#include "texts/InterfaceLanguage.h"
#include "history/windows/History.h"
#include "history/windows/HistoryTableModel.h"
#include "link/JobStarter.h"
#include "resources/ControlId.h"
#include "store/CRecordStore.h"
#include "history/FormatRecordRow.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kReferenceRows = 50000;
constexpr int kJumps = 200;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

class NoJobs : public JobStarter {
public:
    void StartJob(JobKind, const StationData&) override { }
};

// The rows shown: painting the list asks the model for every visible cell.
void DrawList(QTableView* list)
{
    list->viewport()->grab();
}

// Reads the first rows and fills a table widget with one item per cell, the
// way the list control took them: insert the row, then set each column's text.
double FillTableWidgetMs(const QString& databasePath, ScriptedBoxes& boxes)
{
    CRecordStore store(boxes);
    if (store.Open(databasePath) != 0)
        return 0.0; // the caller finds the box
    const HistoryRange range = HistoryBenchData::FirstRecords(kReferenceRows);
    const DownloadParams units;
    QTableWidget table(0, kHistoryColumnCount);
    table.resize(1080, 500);
    table.show();
    const auto start = Clock::now();
    table.setUpdatesEnabled(false);
    std::optional<RangeKey> after;
    int row = 0;
    do {
        const auto page = store.ReadRangePage(range.from, range.to, after, 1000);
        if (!page)
            break;
        for (const WeatherRecord& record : page->records) {
            table.insertRow(row);
            const QStringList cells = FormatRecordRow(row + 1, record, units);
            for (int column = 0; column < kHistoryColumnCount; ++column)
                table.setItem(row, column, new QTableWidgetItem(cells[column]));
            ++row;
        }
        after = page->next;
    } while (after);
    table.setUpdatesEnabled(true);
    table.viewport()->grab();
    return Milliseconds(Clock::now() - start);
}

void BM_HistoryBrowser500k(benchmark::State& state)
{
    const QString databasePath = HistoryBenchData::DatabasePath();
    ScriptedBoxes boxes;
    NoJobs jobs;
    InterfaceTexts texts;
    texts.Load(InterfaceLanguage::kEnglish);
    History dialog({texts, boxes, jobs, [] {}, HistoryBenchData::DataDirectory()});
    dialog.Prepare(StationData{});
    dialog.resize(1100, 700);
    dialog.show();
    auto* list = FindControl<QTableView>(&dialog, History::RecordList);
    EnterRange(&dialog, HistoryBenchData::FirstRecords().from, HistoryBenchData::FirstRecords().to);

    double firstScreen = 0.0;
    double allPagesFound = 0.0;
    double slowestJump = 0.0;
    double totalJumps = 0.0;
    double residentBefore = 0.0;
    double residentAfterHalf = 0.0;
    double residentAfter = 0.0;
    std::mt19937 random(11);
    for (auto _ : state) {
        dialog.Model().Clear();
        QApplication::processEvents();
        residentBefore = ResidentMegabytes();
        const auto start = Clock::now();
        FindControl<QPushButton>(&dialog, History::SearchButton)->click();
        DrawList(list);
        firstScreen = Milliseconds(Clock::now() - start);
        while (!dialog.Model().AllPagesFound())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        allPagesFound = Milliseconds(Clock::now() - start);

        std::uniform_int_distribution<int> anyRow(0, dialog.Model().rowCount() - 1);
        for (int jump = 0; jump < kJumps; ++jump) {
            const QModelIndex target = dialog.Model().index(anyRow(random), 0);
            const auto jumpStart = Clock::now();
            list->scrollTo(target, QAbstractItemView::PositionAtTop);
            DrawList(list);
            const double took = Milliseconds(Clock::now() - jumpStart);
            slowestJump = std::max(slowestJump, took);
            totalJumps += took;
            if (jump + 1 == kJumps / 2)
                residentAfterHalf = ResidentMegabytes();
        }
        residentAfter = ResidentMegabytes();
        state.SetIterationTime(firstScreen / 1000.0);
    }
    const double reference = FillTableWidgetMs(databasePath, boxes) * (HistoryBenchData::kRecords / kReferenceRows);
    if (dialog.Model().rowCount() != HistoryBenchData::kRecords || !boxes.TakeTexts().isEmpty()) {
        state.SkipWithError("the list did not show the records");
        return;
    }
    state.counters["first_screen_ms"] = firstScreen;
    state.counters["all_pages_found_ms"] = allPagesFound;
    state.counters["jump_mean_ms"] = totalJumps / (kJumps * static_cast<double>(state.iterations()));
    state.counters["jump_max_ms"] = slowestJump;
    state.counters["resident_mb"] = residentAfter;
    state.counters["resident_growth_mb"] = residentAfter - residentBefore;
    // The pages kept are bounded: twice the jumps keep no more than half of them.
    state.counters["resident_growth_half_jumps_mb"] = residentAfterHalf - residentBefore;
    state.counters["growth_2n_over_n_jumps"] = (residentAfter - residentBefore) / (residentAfterHalf - residentBefore);
    state.counters["table_widget_500k_ms"] = reference;
    state.counters["speedup"] = reference / firstScreen;
}

} // namespace

BENCHMARK(BM_HistoryBrowser500k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
