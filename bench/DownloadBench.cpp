// A full download of a full console memory from the simulated console over
// loopback: the exchanges it takes (the header, then one block per eight
// records) and the time it takes, storing included.
#include "BenchRecords.h"
#include "ScriptedBoxes.h"
#include "SimulatedConsole.h"

#include "station/StationData.h"
#include "store/CRecordStore.h"
#include "store/HistoryDownloader.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kHeaderReads = 9;
constexpr int kRecordsPerBlock = 8;

struct FullMemory {
    const char* name;
    int oldestPage;
    int newestPage;
    int records;
    // Reads a block boundary does not explain. The forced reads (the first
    // record, page 1 after page 111) fall on block boundaries in a full memory.
    int forcedReads;
};

// 111 pages in use before the console first wraps, and the wrapped ring with page 1 erased.
constexpr FullMemory kMemories[] = {
    {"111 pages", 1, 111, 111 * 32, 0},
    {"wrapped, page 1 erased", 2, 111, 110 * 32, 0},
    {"wrapped, newest page 5", 7, 5, 110 * 32, 0},
};

void BM_FullDownloadOverLoopback(benchmark::State& state)
{
    const FullMemory& memory = kMemories[state.range(0)];
    state.SetLabel(memory.name);
    SimulatedConsole simulator;
    if (!simulator.Start()) {
        state.SkipWithError("no simulated console");
        return;
    }
    HistoryLayout layout;
    layout.oldestPage = memory.oldestPage;
    layout.newestPage = memory.newestPage;
    layout.recordsInNewestPage = 32;
    layout.firstRecordTime = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    simulator.Console().LayOutHistory(layout);

    ScriptedBoxes boxes;
    const QString path = BenchFolder() + QStringLiteral("/full-download.db");
    int exchanges = 0;
    int fetched = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const QString& file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
            QFile::remove(file);
        CRecordStore store(boxes);
        if (store.Open(path) != 0) {
            state.SkipWithError("database error");
            return;
        }
        StationData block;
        block.Store = &store;
        simulator.Console().ResetCounters();
        state.ResumeTiming();

        if (HistoryDownloader(simulator.History(), {QString(), std::chrono::milliseconds(0)}).DownloadHistory(block)
            != DownloadResult::Completed)
            state.SkipWithError("download failed");
        exchanges = simulator.MemoryReads();
        fetched = block.Download.FetchedCount;
    }
    const int expected = kHeaderReads + memory.records / kRecordsPerBlock + memory.forcedReads;
    if (fetched != memory.records || exchanges != expected || !boxes.TakeTexts().isEmpty())
        state.SkipWithError("not every record once, or more exchanges than the blocks need");
    state.counters["records"] = fetched;
    state.counters["exchanges"] = exchanges;
    state.counters["exchanges_expected"] = expected;
}

} // namespace

BENCHMARK(BM_FullDownloadOverLoopback)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);
