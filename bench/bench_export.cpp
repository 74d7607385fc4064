// Exports of the history list: 500,000 rows as text and 20,000 rows (220
// pages) as PDF, each against reading and formatting the same rows alone.
#include "bench_history_data.h"

#include "ScriptedBoxes.h"

#include "texts/InterfaceLanguage.h"
#include "texts/InterfaceTexts.h"
#include "history/ExportStoredHistory.h"
#include "history/HistoryUnitTexts.h"
#include "history/PdfHistoryWriter.h"
#include "history/StoredHistoryRows.h"
#include "store/CRecordStore.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPdfRows = 20000;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double ReadRowsMs(const QString& databasePath, ScriptedBoxes& boxes, HistoryRange range, long long rows)
{
    const auto start = Clock::now();
    CRecordStore store(boxes);
    if (store.Open(databasePath) != 0)
        return 0.0; // the caller finds the box
    StoredHistoryRows source(store, range, DownloadParams{}, rows);
    long long cells = 0;
    while (true) {
        const auto read = source.ReadNext(1000, [&cells](const QStringList& row) { cells += row.size(); });
        if (!read || *read == 0)
            break;
    }
    benchmark::DoNotOptimize(cells);
    return Milliseconds(Clock::now() - start);
}

void RunExport(benchmark::State& state, HistoryExportFormat format, int rows, const char* fileName)
{
    const QString databasePath = HistoryBenchData::DatabasePath();
    ScriptedBoxes boxes;
    InterfaceTexts texts;
    texts.Load(InterfaceLanguage::kEnglish);
    const HistoryRange range = HistoryBenchData::FirstRecords(rows);
    const QString path = HistoryBenchData::DataDirectory() + QStringLiteral("/") + QLatin1String(fileName);
    double exportMs = 0.0;
    bool written = true;
    for (auto _ : state) {
        HistoryExporter exporter({path, format, HistoryHeaders::Build(texts, HistoryUnitTexts::FromParams({})),
                                  PdfHistoryWriter::PageFont(false)});
        const auto start = Clock::now();
        written = written
            && ExportStoredHistory(exporter, databasePath, boxes, range, DownloadParams{}).status
                == HistoryExportResult::Status::Written;
        exportMs = Milliseconds(Clock::now() - start);
        state.SetIterationTime(exportMs / 1000.0);
    }
    const double readMs = ReadRowsMs(databasePath, boxes, range, rows);
    if (!written || !boxes.TakeTexts().isEmpty()) {
        state.SkipWithError("the export failed");
        return;
    }
    state.counters["export_ms"] = exportMs;
    state.counters["read_and_format_only_ms"] = readMs;
    state.counters["export_per_read"] = exportMs / readMs;
}

void BM_ExportText500k(benchmark::State& state)
{
    RunExport(state, HistoryExportFormat::Tsv, HistoryBenchData::kRecords, "export.csv");
}

void BM_ExportPdf20k(benchmark::State& state)
{
    RunExport(state, HistoryExportFormat::Pdf, kPdfRows, "export.pdf");
}

} // namespace

BENCHMARK(BM_ExportText500k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportPdf20k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
