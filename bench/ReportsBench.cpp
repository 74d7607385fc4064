// The yearly report and the all-time records over 5,000,000 one-minute
// records (nine and a half years), read through the daily summaries, against
// plain SQL aggregates over the Records table in the same run.
#include "BenchRecords.h"
#include "ScriptedBoxes.h"

#include "reports/ArchiveRecords.h"
#include "reports/ReportRender.h"
#include "reports/ReportSource.h"
#include "station/OleDate.h"
#include "store/CRecordStore.h"
#include "store/DatabaseNames.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kRows = 5'000'000;
constexpr int kRowsPerTransaction = 100'000;
constexpr int kReportYear = 2025;
constexpr double kMinute = 60.0;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double FirstRecord()
{
    return *OleDate::FromParts(2021, 1, 1, 0, 1, 0);
}

// The rows in transactions of 100,000, each with the summaries of its days, as downloads store them.
bool StoreRows(CRecordStore& store)
{
    BenchRecords source;
    std::vector<WeatherRecord> records;
    records.reserve(kRowsPerTransaction);
    for (int first = 0; first < kRows; first += kRowsPerTransaction) {
        records.clear();
        for (int row = first; row < first + kRowsPerTransaction; ++row)
            records.push_back(source.At(OleDate::AddSeconds(FirstRecord(), kMinute * row)));
        if (store.BeginTransaction() != 0)
            return false;
        const std::vector<StoredRecordRef> rows = AppendAll(store, records);
        if (rows.size() != records.size() || store.FillDailySummaries(rows) != 0 || store.CommitTransaction() != 0) {
            store.RollbackTransaction();
            return false;
        }
    }
    return true;
}

// A data folder with the five million rows and their summaries, generated
// once and kept in the temporary folder for later runs (built under another
// name first, so that an interrupted run leaves no half folder behind).
QString FiveMillionRowFolder(ScriptedBoxes& boxes)
{
    const QString folder = BenchFolder() + QStringLiteral("/reports-5m-v2");
    if (QFile::exists(folder))
        return folder;
    const QString building = folder + QStringLiteral(".building");
    QDir(building).removeRecursively();
    QDir().mkpath(building);
    std::fprintf(stderr, "building the table of %d rows (once)...\n", kRows);
    CRecordStore store(boxes);
    if (store.Open(QDir(building).filePath(QString::fromLatin1(DatabaseNames::kDatabaseFileName))) != 0)
        return {};
    const bool stored = StoreRows(store);
    store.Close();
    if (!stored || !boxes.TakeTexts().isEmpty() || !QDir().rename(building, folder))
        return {};
    return folder;
}

// The reference: what the report needs of each day, aggregated by SQL from the rows.
void ReferenceDays(SqliteConnection& connection, double from, double to, benchmark::State& state)
{
    SqliteStatement days(connection,
                         "SELECT CAST(Time AS INTEGER) + (Time > CAST(Time AS INTEGER)) - 1 AS d, COUNT(*),"
                         " SUM(OutTemp * Interval) / SUM(Interval), MAX(OutTemp), MIN(OutTemp), SUM(Rain),"
                         " AVG(Wind), MAX(Gust), SUM(Wind * sin(radians(WindDirection))),"
                         " SUM(Wind * cos(radians(WindDirection)))"
                         " FROM Records WHERE Time > ?1 AND Time <= ?2 GROUP BY d");
    days.Bind(1, from);
    days.Bind(2, to);
    int count = 0;
    while (days.Step())
        ++count;
    if (count == 0)
        state.SkipWithError("no reference days");
}

// The reference of the records: the extremes of the whole table by SQL, and the rain of each day.
void ReferenceExtremes(SqliteConnection& connection)
{
    SqliteStatement extremes(connection,
                             "SELECT MAX(OutTemp), MIN(OutTemp), MAX(OutHumi), MIN(RelPressure),"
                             " MAX(RelPressure), MAX(Gust), MAX(Rain * 3600.0 / Interval) FROM Records");
    extremes.Step();
    SqliteStatement wettest(connection,
                            "SELECT CAST(Time AS INTEGER) AS d, SUM(Rain) AS r FROM Records GROUP BY d ORDER BY r DESC"
                            " LIMIT 1");
    wettest.Step();
}

template <typename Report, typename Reference>
void Compare(benchmark::State& state, Report report, Reference reference)
{
    ScriptedBoxes boxes;
    const QString folder = FiveMillionRowFolder(boxes);
    if (folder.isEmpty()) {
        state.SkipWithError("no table");
        return;
    }
    double reportMs = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto archive = LoadClimateArchive(folder, boxes);
        if (!archive) {
            state.SkipWithError("database error");
            return;
        }
        benchmark::DoNotOptimize(report(*archive));
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        reportMs += Milliseconds(end - start);
    }
    SqliteConnection connection(QDir(folder).filePath(QString::fromLatin1(DatabaseNames::kDatabaseFileName)));
    const auto referenceStart = Clock::now();
    reference(connection, state);
    const double referenceMs = Milliseconds(Clock::now() - referenceStart);
    reportMs /= static_cast<double>(state.iterations());
    state.counters["report_ms"] = reportMs;
    state.counters["reference_sql_ms"] = referenceMs;
    state.counters["speedup"] = referenceMs / reportMs;
}

void BM_YearlyReportOnFiveMillionRows(benchmark::State& state)
{
    Compare(
        state,
        [](const ClimateArchive& archive) {
            return ReportText(archive, {ReportRequest::Kind::Year, kReportYear});
        },
        [](SqliteConnection& connection, benchmark::State& s) {
            ReferenceDays(connection, *OleDate::FromParts(kReportYear, 1, 1),
                          *OleDate::FromParts(kReportYear + 1, 1, 1), s);
        });
}

void BM_AllTimeRecordsOnFiveMillionRows(benchmark::State& state)
{
    Compare(
        state, [](const ClimateArchive& archive) { return ReportText(archive, {ReportRequest::Kind::Records}); },
        [](SqliteConnection& connection, benchmark::State&) { ReferenceExtremes(connection); });
}

} // namespace

BENCHMARK(BM_YearlyReportOnFiveMillionRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_AllTimeRecordsOnFiveMillionRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
