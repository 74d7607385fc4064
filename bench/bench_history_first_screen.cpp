// The history window's first screen after Search on ten years of five-minute
// records (1.05M rows) against a few weeks of them (3,500 rows), in the same
// run: the time to the painted first screen, the longest the interface
// thread cannot answer from the click until every page is found, and the
// memory the search adds.
#include "InterfaceStallMeter.h"
#include "bench_history_data.h"
#include "tests/history/support/EnterRange.h"

#include "BenchRecords.h"
#include "ScriptedBoxes.h"

#include "history/windows/History.h"
#include "history/windows/HistoryTableModel.h"
#include "link/JobStarter.h"
#include "resources/ControlId.h"
#include "station/OleDate.h"
#include "store/CRecordStore.h"
#include "store/DatabaseNames.h"
#include "store/DatabaseSchema.h"
#include "texts/InterfaceLanguage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSmallRows = 3'500;
constexpr int kLargeRows = 1'050'000;
constexpr double kFiveMinutes = 5.0 / (24 * 60);

double First()
{
    return *OleDate::FromParts(2014, 1, 1, 0, 0, 30);
}

class NoJobs : public JobStarter {
public:
    void StartJob(JobKind, const StationData&) override { }
};

// A data folder whose database holds that many five-minute records; made once.
std::optional<QString> DataFolder(int rows)
{
    const QString folder
        = BenchFolder() + QStringLiteral("/first-screen-%1-v%2").arg(rows).arg(DatabaseSchema::kCurrentVersion);
    const QString path = QDir(folder).filePath(QString::fromLatin1(DatabaseNames::kDatabaseFileName));
    if (QFile::exists(path))
        return folder;
    QDir().mkpath(folder);
    const QString making = path + QStringLiteral(".new");
    {
        ScriptedBoxes boxes;
        CRecordStore store(boxes);
        if (store.Open(making) != 0)
            return std::nullopt;
        BenchRecords source;
        std::vector<WeatherRecord> records;
        records.reserve(rows);
        for (int row = 0; row < rows; ++row)
            records.push_back(source.At(First() + row * kFiveMinutes));
        DownloadParams units;
        if (!StoreInOneTransaction(store, records, &units))
            return std::nullopt;
    }
    if (!QFile::rename(making, path))
        return std::nullopt;
    return folder;
}

struct FirstScreen {
    double firstScreenMs = 0;
    double longestStallMs = 0;
    double residentGrowthMb = 0;
    int rows = 0;
};

std::optional<FirstScreen> Search(const QString& folder, int rows)
{
    ScriptedBoxes boxes;
    NoJobs jobs;
    InterfaceTexts texts;
    texts.Load(InterfaceLanguage::kEnglish);
    History dialog({texts, boxes, jobs, [] {}, folder});
    dialog.Prepare(StationData{});
    dialog.resize(1100, 700);
    dialog.show();
    auto* list = FindControl<QTableView>(&dialog, History::RecordList);
    EnterRange(&dialog, First() - kFiveMinutes, First() + rows * kFiveMinutes);
    QApplication::processEvents();

    FirstScreen result;
    const double residentBefore = ResidentMegabytes();
    InterfaceStallMeter stalls;
    const auto start = Clock::now();
    FindControl<QPushButton>(&dialog, History::SearchButton)->click();
    list->viewport()->grab();
    result.firstScreenMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    while (!dialog.Model().AllPagesFound())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    result.longestStallMs = stalls.LongestMs();
    result.residentGrowthMb = ResidentMegabytes() - residentBefore;
    result.rows = dialog.Model().rowCount();
    if (!boxes.TakeTexts().isEmpty())
        return std::nullopt;
    return result;
}

void BM_HistoryFirstScreen(benchmark::State& state)
{
    const auto small = DataFolder(kSmallRows);
    const auto large = DataFolder(kLargeRows);
    if (!small || !large) {
        state.SkipWithError("no database to show");
        return;
    }
    std::optional<FirstScreen> onSmall;
    std::optional<FirstScreen> onLarge;
    for (auto _ : state) {
        onSmall = Search(*small, kSmallRows);
        onLarge = Search(*large, kLargeRows);
        if (!onSmall || !onLarge || onSmall->rows != kSmallRows || onLarge->rows != kLargeRows) {
            state.SkipWithError("the list did not show the records");
            return;
        }
        state.SetIterationTime(onLarge->firstScreenMs / 1000.0);
    }
    state.counters["small_first_screen_ms"] = onSmall->firstScreenMs;
    state.counters["large_first_screen_ms"] = onLarge->firstScreenMs;
    state.counters["large_over_small"] = onLarge->firstScreenMs / onSmall->firstScreenMs;
    state.counters["small_longest_stall_ms"] = onSmall->longestStallMs;
    state.counters["large_longest_stall_ms"] = onLarge->longestStallMs;
    state.counters["small_resident_growth_mb"] = onSmall->residentGrowthMb;
    state.counters["large_resident_growth_mb"] = onLarge->residentGrowthMb;
}

} // namespace

BENCHMARK(BM_HistoryFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
