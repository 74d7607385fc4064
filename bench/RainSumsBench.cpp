// Rain sums of one full console memory (3,552 new records) on a table of a
// million rows, against five sum queries per record over the whole table.
#include "BenchRecords.h"
#include "ScriptedBoxes.h"
#include "ReferenceRainSums.h"

#include "station/OleDate.h"
#include "store/CRecordStore.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kTableRows = 1'000'000;
constexpr int kNewRows = 3552;
constexpr int kSampleRows = 60;
constexpr double kMinute = 60.0;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The new rows start here: their minutes cross two midnights, the end of a month and of a year.
double BatchStart()
{
    return *OleDate::FromParts(2024, 12, 30, 12, 0, 0);
}

// The million rows before the batch, one a minute, generated once and kept in
// the temporary folder for later runs (written under another name first, so
// that an interrupted run leaves no half table behind).
QString MillionRowTable(ScriptedBoxes& boxes)
{
    const QString path = BenchFolder() + QStringLiteral("/rain-sums-1m-v1.db");
    if (QFile::exists(path))
        return path;
    const QString building = path + QStringLiteral(".building");
    for (const QString& leftover : {building, building + QStringLiteral("-wal"), building + QStringLiteral("-shm")})
        QFile::remove(leftover);
    CRecordStore store(boxes);
    if (store.Open(building) != 0)
        return {};
    std::fprintf(stderr, "building the table of %d rows (once)...\n", kTableRows);
    BenchRecords source;
    std::vector<WeatherRecord> records;
    records.reserve(kTableRows);
    const double first = OleDate::AddSeconds(BatchStart(), -kMinute * kTableRows);
    for (int row = 0; row < kTableRows; ++row)
        records.push_back(source.At(OleDate::AddSeconds(first, kMinute * row)));
    const bool stored = StoreInOneTransaction(store, records);
    store.Close();
    if (!stored || !boxes.TakeTexts().isEmpty() || !QFile::rename(building, path))
        return {};
    return path;
}

// The batch as a download stores it: one a minute, with a record stamped
// twice, records whose clock was off (earlier days, the month before) and
// records exactly at the midnights.
std::vector<WeatherRecord> NewRecords()
{
    BenchRecords source(7U);
    std::vector<WeatherRecord> records;
    for (int row = 0; row < kNewRows; ++row) {
        double time = OleDate::AddSeconds(BatchStart(), kMinute * row);
        if (row == 100)
            time = *OleDate::FromParts(2024, 12, 15, 8, 30, 0);
        else if (row == 101)
            time = *OleDate::FromParts(2024, 11, 30, 23, 59, 0);
        else if (row == 2000)
            time = records.back().Time; // the same minute twice
        records.push_back(source.At(time));
    }
    return records;
}

// Rows worth checking one by one: every one near a midnight, the odd ones, and an even spread.
std::vector<StoredRecordRef> Sample(const std::vector<StoredRecordRef>& rows)
{
    std::vector<StoredRecordRef> sample;
    for (const StoredRecordRef& row : rows) {
        const auto parts = OleDate::ToParts(row.time);
        const bool nearMidnight
            = parts && ((parts->hour == 0 && parts->minute <= 1) || (parts->hour == 23 && parts->minute == 59));
        if (nearMidnight)
            sample.push_back(row);
    }
    for (std::size_t index : {std::size_t{100}, std::size_t{101}, std::size_t{1999}, std::size_t{2000}})
        sample.push_back(rows[index]);
    for (std::size_t index = 0; sample.size() < kSampleRows; index += rows.size() / kSampleRows)
        sample.push_back(rows[index]);
    return sample;
}

void BM_RainSums3552NewRowsOnAMillionRows(benchmark::State& state)
{
    ScriptedBoxes boxes;
    const QString path = MillionRowTable(boxes);
    CRecordStore store(boxes);
    if (path.isEmpty() || store.Open(path) != 0) {
        state.SkipWithError("no table");
        return;
    }
    std::vector<WeatherRecord> records = NewRecords();
    double computeMs = 0.0;
    double writeMs = 0.0;
    std::optional<double> referenceMsPerRow;
    for (auto _ : state) {
        if (store.BeginTransaction() != 0) {
            state.SkipWithError("database error");
            return;
        }
        const std::vector<StoredRecordRef> rows = AppendAll(store, records);

        const auto start = Clock::now();
        const auto sums = store.ComputeRainSums(rows);
        const auto computed = Clock::now();
        if (!sums || store.WriteRainSums(rows, *sums) != 0)
            state.SkipWithError("database error");
        const auto written = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(computed - start).count());
        computeMs += Milliseconds(computed - start);
        writeMs += Milliseconds(written - computed);

        if (!referenceMsPerRow && sums) {
            const std::vector<StoredRecordRef> sample = Sample(rows);
            const auto referenceStart = Clock::now();
            const std::vector<RainSums> expected = ReferenceRainSums(store, sample);
            referenceMsPerRow = Milliseconds(Clock::now() - referenceStart) / static_cast<double>(sample.size());
            for (std::size_t i = 0; i < sample.size(); ++i) {
                const auto at = std::find_if(rows.begin(), rows.end(),
                                             [&](const StoredRecordRef& row) { return row.rowId == sample[i].rowId; });
                if (!((*sums)[static_cast<std::size_t>(at - rows.begin())] == expected[i]))
                    state.SkipWithError("rain sums differ from the five queries");
            }
        }
        store.RollbackTransaction(); // the table stays as generated for the next iteration
    }
    if (!boxes.TakeTexts().isEmpty() || !referenceMsPerRow) {
        state.SkipWithError("database error");
        return;
    }
    const double iterations = static_cast<double>(state.iterations());
    const double referenceMs = *referenceMsPerRow * kNewRows;
    state.counters["compute_ms"] = computeMs / iterations;
    state.counters["write_ms"] = writeMs / iterations;
    state.counters["reference_ms_per_row"] = *referenceMsPerRow;
    state.counters["reference_ms_3552_rows"] = referenceMs;
    state.counters["speedup_compute"] = referenceMs / (computeMs / iterations);
    state.counters["speedup_compute_and_write"] = referenceMs / ((computeMs + writeMs) / iterations);
}

} // namespace

BENCHMARK(BM_RainSums3552NewRowsOnAMillionRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
