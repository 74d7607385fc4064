// A full download of a full console memory from the simulated console over
// loopback: the exchanges it takes (the header, then one block per eight
// records) and the time it takes, storing included.
#include "BenchRecords.h"
#include "ScriptedBoxes.h"
#include "SimulatedConsole.h"

#include "station/StationData.h"
#include "store/CRecordStore.h"
#include "store/HistoryDownloader.h"
#include "tools/simulator/Fault.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <array>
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

// Starts the simulated console with a full memory laid out as the case says; false after telling why not.
bool StartWithFullMemory(benchmark::State& state, SimulatedConsole& simulator, const FullMemory& memory)
{
    state.SetLabel(memory.name);
    if (!simulator.Start()) {
        state.SkipWithError("no simulated console");
        return false;
    }
    HistoryLayout layout;
    layout.oldestPage = memory.oldestPage;
    layout.newestPage = memory.newestPage;
    layout.recordsInNewestPage = 32;
    layout.firstRecordTime = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    simulator.Console().LayOutHistory(layout);
    return true;
}

// Timed download runs into a new database each; what the last one fetched
// and exchanged, and the time of the downloads alone.
struct DownloadRuns {
    int exchanges = 0;
    int fetched = 0;
    double seconds = 0;
    bool failed = false;
};

DownloadRuns RunDownloads(benchmark::State& state, SimulatedConsole& simulator, ScriptedBoxes& boxes)
{
    const QString path = BenchFolder() + QStringLiteral("/full-download.db");
    DownloadRuns runs;
    for (auto _ : state) {
        state.PauseTiming();
        for (const QString& file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
            QFile::remove(file);
        CRecordStore store(boxes);
        if (store.Open(path) != 0) {
            runs.failed = true;
            return runs;
        }
        StationData block;
        block.Store = &store;
        simulator.Console().ResetCounters();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        if (HistoryDownloader(simulator.History(), {QString(), std::chrono::milliseconds(0)}).DownloadHistory(block)
            != DownloadResult::Completed)
            runs.failed = true;
        runs.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        runs.exchanges = simulator.MemoryReads();
        runs.fetched = block.Download.FetchedCount;
    }
    return runs;
}

void BM_FullDownloadOverLoopback(benchmark::State& state)
{
    const FullMemory& memory = kMemories[state.range(0)];
    SimulatedConsole simulator;
    if (!StartWithFullMemory(state, simulator, memory))
        return;
    ScriptedBoxes boxes;
    const DownloadRuns runs = RunDownloads(state, simulator, boxes);
    const int expected = kHeaderReads + memory.records / kRecordsPerBlock + memory.forcedReads;
    if (runs.failed || runs.fetched != memory.records || runs.exchanges != expected || !boxes.TakeTexts().isEmpty())
        state.SkipWithError("not every record once, or more exchanges than the blocks need");
    state.counters["records"] = runs.fetched;
    state.counters["exchanges"] = runs.exchanges;
    state.counters["exchanges_expected"] = expected;
}

// Seconds of that many bare memory reads of a block each: what the link and
// the simulated console take for the exchanges alone, with nothing done between.
double BareExchangeSeconds(SimulatedConsole& simulator, int exchanges)
{
    std::array<std::uint8_t, 144> block{};
    const auto start = std::chrono::steady_clock::now();
    for (int exchange = 0; exchange < exchanges; ++exchange)
        if (!simulator.Link().Connection().ReadMemory(0x0200, block))
            return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The same download from a console that answers each exchange after the given
// round trip: its time against the link floor, exchanges x round trip, and
// against the same number of bare exchanges in the same run (which shows what
// the simulated console and the scheduler add to the round trip asked for).
void BM_FullDownloadAtRoundTrip(benchmark::State& state)
{
    const auto roundTrip = std::chrono::milliseconds(state.range(0));
    const FullMemory& memory = kMemories[0];
    SimulatedConsole simulator;
    if (!StartWithFullMemory(state, simulator, memory))
        return;
    simulator.Console().InjectFault({.kind = Fault::Kind::Late, .pause = roundTrip});
    ScriptedBoxes boxes;
    const DownloadRuns runs = RunDownloads(state, simulator, boxes);
    const double seconds = runs.seconds / static_cast<double>(state.iterations());
    if (runs.failed || runs.fetched != memory.records || !boxes.TakeTexts().isEmpty()) {
        state.SkipWithError("download failed");
        return;
    }
    const double floor = runs.exchanges * std::chrono::duration<double>(roundTrip).count();
    const double bare = BareExchangeSeconds(simulator, runs.exchanges);
    state.counters["exchanges"] = runs.exchanges;
    state.counters["floor_s"] = floor;
    state.counters["of_floor"] = floor / seconds;
    state.counters["bare_s"] = bare;
    state.counters["of_bare"] = bare / seconds;
}

} // namespace

BENCHMARK(BM_FullDownloadOverLoopback)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FullDownloadAtRoundTrip)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(2);
