// Storing the records of one full console memory (3,552) with the position,
// in the one transaction of a download, against a commit per record.
#include "BenchRecords.h"
#include "ScriptedBoxes.h"

#include "station/OleDate.h"
#include "store/CRecordStore.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <vector>

namespace {

constexpr int kNewRows = 3552;

using Clock = std::chrono::steady_clock;

std::vector<WeatherRecord> Records()
{
    BenchRecords source;
    const double start = *OleDate::FromParts(2024, 6, 1, 0, 0, 0);
    std::vector<WeatherRecord> records;
    for (int row = 0; row < kNewRows; ++row)
        records.push_back(source.At(OleDate::AddSeconds(start, 60.0 * row)));
    return records;
}

// A new, empty database file.
QString FreshDatabase(const char* name)
{
    const QString path = BenchFolder() + QStringLiteral("/") + QLatin1String(name);
    for (const QString& file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
        QFile::remove(file);
    return path;
}

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// One commit per record: each AppendRecord outside a transaction commits on its own.
double CommitPerRecordSeconds(ScriptedBoxes& boxes, std::vector<WeatherRecord>& records)
{
    CRecordStore store(boxes);
    if (store.Open(FreshDatabase("commit-per-record.db")) != 0)
        return 0.0;
    const auto start = Clock::now();
    AppendAll(store, records);
    return Seconds(Clock::now() - start);
}

void BM_Store3552RecordsInOneTransaction(benchmark::State& state)
{
    ScriptedBoxes boxes;
    std::vector<WeatherRecord> records = Records();
    DownloadParams params;
    params.m_nPage = 111;
    params.m_nPage_Record = 32;
    double totalSeconds = 0.0;
    for (auto _ : state) {
        CRecordStore store(boxes);
        if (store.Open(FreshDatabase("one-transaction.db")) != 0) {
            state.SkipWithError("database error");
            return;
        }
        const auto start = Clock::now();
        if (!StoreInOneTransaction(store, records, &params))
            state.SkipWithError("database error");
        const double seconds = Seconds(Clock::now() - start);
        state.SetIterationTime(seconds);
        totalSeconds += seconds;
    }
    const double perRecordCommits = CommitPerRecordSeconds(boxes, records);
    if (!boxes.TakeTexts().isEmpty()) {
        state.SkipWithError("database error");
        return;
    }
    const double oneTransaction = totalSeconds / static_cast<double>(state.iterations());
    state.counters["one_transaction_ms"] = oneTransaction * 1000.0;
    state.counters["commit_per_record_ms"] = perRecordCommits * 1000.0;
    state.counters["speedup"] = perRecordCommits / oneTransaction;
}

} // namespace

BENCHMARK(BM_Store3552RecordsInOneTransaction)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
