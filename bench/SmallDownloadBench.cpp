// What a download of a few new records costs on a database of ten years
// against one of a few weeks, as the command-line tool's download does it:
// the file opened, the console's live values and settings read, then nine
// new records fetched from the simulated console (at the round trip given)
// and stored.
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

// Seconds of one download of the new records into a copy of the base file.
std::optional<double> TimeDownload(benchmark::State& state, SimulatedConsole& simulator, ScriptedBoxes& boxes,
                                   const QString& base)
{
    state.PauseTiming();
    const QString path = BenchFolder() + QStringLiteral("/small-download-work.db");
    RemoveDatabase(path);
    if (!QFile::copy(base, path))
        return std::nullopt;
    simulator.Console().LayOutHistory(ConsoleHistory());
    for (int index = 0; index < kNewRecords; ++index) {
        const int next = ConsoleHistory().RecordCount() + index;
        simulator.Console().RecordHistory(HistoryLayout::SyntheticRecord(next),
                                          ConsoleHistory().firstRecordTime.addSecs(300LL * next));
    }
    state.ResumeTiming();

    const auto start = Clock::now();
    CRecordStore store(boxes);
    StationData live;
    std::array<std::uint8_t, kSettingsImageSize> settings{};
    if (store.Open(path) != 0)
        return std::nullopt;
    store.StartWriteCheck(); // as the document does on opening its file
    if (!simulator.Reader().ReadCurrent(live) || !simulator.Reader().ReadSettingsImage(settings)
        || Download(simulator, store) != DownloadResult::Completed)
        return std::nullopt;
    store.Close();
    return std::chrono::duration<double>(Clock::now() - start).count();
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
    const auto small = BaseFile(simulator, boxes, kSmallFileRows);
    const auto large = BaseFile(simulator, boxes, kLargeFileRows);
    if (!small || !large) {
        state.SkipWithError("no database to download into");
        return;
    }
    simulator.Console().InjectFault({.kind = Fault::Kind::Late, .pause = roundTrip});
    double smallSeconds = 0;
    double largeSeconds = 0;
    for (auto _ : state) {
        const auto onSmall = TimeDownload(state, simulator, boxes, *small);
        const auto onLarge = TimeDownload(state, simulator, boxes, *large);
        if (!onSmall || !onLarge) {
            state.SkipWithError("download failed");
            return;
        }
        smallSeconds += *onSmall;
        largeSeconds += *onLarge;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["small_file_s"] = smallSeconds / iterations;
    state.counters["large_file_s"] = largeSeconds / iterations;
    state.counters["large_over_small"] = largeSeconds / smallSeconds;
    if (!boxes.TakeTexts().isEmpty())
        state.SkipWithError("the store told of an error");
}

} // namespace

BENCHMARK(BM_NineRecordDownload)->Arg(0)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(5);
