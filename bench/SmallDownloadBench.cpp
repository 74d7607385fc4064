// What a download of a few new records costs on a database of ten years
// against one of a few weeks, as the command-line tool's download does it on
// the file its last run left: the file opened, the console's live values and
// settings read, then nine new records fetched from the simulated console (at
// the round trip given) and stored.
#include "BenchRecords.h"
#include "ScriptedBoxes.h"
#include "SimulatedConsole.h"

#include "station/Decoders.h"
#include "station/OleDate.h"
#include "station/StationData.h"
#include "store/CRecordStore.h"
#include "store/DatabaseSchema.h"
#include "store/HistoryDownloader.h"
#include "tools/simulator/Fault.h"
#include "tools/simulator/HistoryLayout.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <chrono>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kNewRecords = 9;
constexpr int kSmallFileRows = 3'500;
constexpr int kLargeFileRows = 1'050'000; // ten years of five-minute records
constexpr double kFiveMinutes = 5.0 / (24 * 60);

HistoryLayout ConsoleHistory()
{
    HistoryLayout layout;
    layout.recordsInNewestPage = 20;
    layout.firstRecordTime = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    return layout;
}

void RemoveDatabase(const QString& path)
{
    for (const QString& file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
        QFile::remove(file);
}

DownloadResult Download(SimulatedConsole& simulator, CRecordStore& store)
{
    StationData block;
    block.Store = &store;
    store.m_pParams = &block.Params;
    if (store.LoadParam(CRecordStore::kParamAll) != 0)
        return DownloadResult::Failed;
    return HistoryDownloader(simulator.History(), {QString(), std::chrono::milliseconds(0)}).DownloadHistory(block);
}

// A file of that many rows before the console's history and the console's
// records after them, downloaded once: kept across runs, as it takes a while to make.
std::optional<QString> BaseFile(SimulatedConsole& simulator, ScriptedBoxes& boxes, int rows)
{
    // Named by the schema too: a file of an older one would be upgraded at every copy.
    const QString path
        = BenchFolder() + QStringLiteral("/small-download-%1-v%2.db").arg(rows).arg(DatabaseSchema::kCurrentVersion);
    if (QFile::exists(path))
        return path;
    const QString making = path + QStringLiteral(".new");
    RemoveDatabase(making);
    {
        CRecordStore store(boxes);
        if (store.Open(making) != 0)
            return std::nullopt;
        BenchRecords source;
        const double end = OleDate::FromQDateTime(ConsoleHistory().firstRecordTime) - 1;
        std::vector<WeatherRecord> records;
        records.reserve(rows);
        for (int row = 0; row < rows; ++row)
            records.push_back(source.At(end - (rows - row) * kFiveMinutes));
        simulator.Console().LayOutHistory(ConsoleHistory());
        if (!StoreInOneTransaction(store, records) || Download(simulator, store) != DownloadResult::Completed)
            return std::nullopt;
    }
    if (!QFile::rename(making, path))
        return std::nullopt;
    return path;
}

// A copy whose bytes are on the disk, as those of a file written long ago: a
// copy still in the system's cache is written out while the downloads run,
// and their commits may wait behind hundreds of megabytes.
bool CopyToDisk(const QString& from, const QString& to)
{
    if (!QFile::copy(from, to))
        return false;
    QFile copy(to);
    return copy.open(QIODevice::ReadWrite) && ::fsync(copy.handle()) == 0;
}

// One run of the command-line tool's download: the file opened, the console's
// live values and settings read, its new records fetched and stored, the file closed.
bool RunDownload(SimulatedConsole& simulator, ScriptedBoxes& boxes, const QString& path)
{
    CRecordStore store(boxes);
    StationData live;
    std::array<std::uint8_t, kSettingsImageSize> settings{};
    if (store.Open(path) != 0)
        return false;
    store.StartWriteCheck(); // as the document does on opening its file
    if (!simulator.Reader().ReadCurrent(live) || !simulator.Reader().ReadSettingsImage(settings)
        || Download(simulator, store) != DownloadResult::Completed)
        return false;
    store.Close();
    return true;
}

struct Seconds {
    double checked = 0; // the first run on a copy of the base file, which checks it
    double next = 0;    // the next run, on the file as the first left it
};

std::optional<double> Timed(SimulatedConsole& simulator, ScriptedBoxes& boxes, const QString& path)
{
    const auto start = Clock::now();
    if (!RunDownload(simulator, boxes, path))
        return std::nullopt;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Two downloads into a copy of the base file: one that finds nothing new (a
// file another program wrote, the copy, is checked), then one of the new
// records, as the next run of the tool finds the file its last run left.
// Only the second is timed by the benchmark.
std::optional<Seconds> TimeDownloads(benchmark::State& state, SimulatedConsole& simulator, ScriptedBoxes& boxes,
                                     const QString& base)
{
    state.PauseTiming();
    const QString path = BenchFolder() + QStringLiteral("/small-download-work.db");
    RemoveDatabase(path);
    if (!CopyToDisk(base, path))
        return std::nullopt;
    simulator.Console().LayOutHistory(ConsoleHistory());
    Seconds seconds;
    const auto checked = Timed(simulator, boxes, path);
    if (!checked)
        return std::nullopt;
    seconds.checked = *checked;
    for (int index = 0; index < kNewRecords; ++index) {
        const int next = ConsoleHistory().RecordCount() + index;
        simulator.Console().RecordHistory(HistoryLayout::SyntheticRecord(next),
                                          ConsoleHistory().firstRecordTime.addSecs(300LL * next));
    }
    state.ResumeTiming();

    const auto next = Timed(simulator, boxes, path);
    if (!next)
        return std::nullopt;
    seconds.next = *next;
    return seconds;
}

void BM_NineRecordDownload(benchmark::State& state)
{
    const auto roundTrip = std::chrono::milliseconds(state.range(0));
    SimulatedConsole simulator;
    if (!simulator.Start()) {
        state.SkipWithError("no simulated console");
        return;
    }
    ScriptedBoxes boxes;
    const auto smallBase = BaseFile(simulator, boxes, kSmallFileRows);
    const auto largeBase = BaseFile(simulator, boxes, kLargeFileRows);
    if (!smallBase || !largeBase) {
        state.SkipWithError("no database to download into");
        return;
    }
    simulator.Console().InjectFault({.kind = Fault::Kind::Late, .pause = roundTrip});
    Seconds small;
    Seconds large;
    for (auto _ : state) {
        const auto onSmall = TimeDownloads(state, simulator, boxes, *smallBase);
        const auto onLarge = TimeDownloads(state, simulator, boxes, *largeBase);
        if (!onSmall || !onLarge) {
            state.SkipWithError("download failed");
            return;
        }
        small.checked += onSmall->checked;
        small.next += onSmall->next;
        large.checked += onLarge->checked;
        large.next += onLarge->next;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["small_file_s"] = small.next / iterations;
    state.counters["large_file_s"] = large.next / iterations;
    state.counters["large_over_small"] = large.next / small.next;
    // The first run on a file changed elsewhere still checks it before writing.
    state.counters["checked_large_over_small"] = large.checked / small.checked;
    if (!boxes.TakeTexts().isEmpty())
        state.SkipWithError("the store told of an error");
}

} // namespace

BENCHMARK(BM_NineRecordDownload)->Arg(0)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(5);
