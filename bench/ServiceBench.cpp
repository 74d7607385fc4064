// The station service over many live cycles (a download after every second
// one, as the window does) on a database of 500,000 records: its CPU time per
// cycle against the bare steps of the same cycle (the document's reads of the
// console, no worker, uploads or state) in the same run, and its resident
// memory from cycle 100 to the end, which must stay flat.
#include "BenchRecords.h"

#include "link/Frames.h"
#include "link/SilentView.h"
#include "link/StationLink.h"
#include "service/ServiceLog.h"
#include "service/StationService.h"
#include "station/MessageBoxes.h"
#include "station/OleDate.h"
#include "store/CBrelvaneDoc.h"
#include "store/CRecordStore.h"
#include "store/DatabaseNames.h"
#include "store/DocumentPollingSteps.h"
#include "tools/simulator/ConsoleSimulator.h"
#include "tools/simulator/HistoryLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

constexpr int kMeasuredFrom = 100; // cycles before this one warm the caches and store the console's memory

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

class QuietBoxes : public MessageBoxes {
public:
    BoxResult Show(const MessageBoxRequest& request) override { return request.defaultButton; }
};

constexpr int kStoredRecords = 500000;

// A history database of 500,000 records (about a year at one a minute, before
// the console's own), made once in the benchmark folder and copied for each run.
bool CopyLargeDatabase(const QString& dataDir)
{
    const QString kept = QDir(BenchFolder()).filePath(QStringLiteral("service-500000.db"));
    if (!QFile::exists(kept)) {
        QuietBoxes boxes;
        CRecordStore store(boxes);
        if (store.Open(kept + QStringLiteral(".part")) != 0)
            return false;
        BenchRecords make;
        std::vector<WeatherRecord> records;
        records.reserve(kStoredRecords);
        const double first = *OleDate::FromParts(2023, 6, 1);
        for (int index = 0; index < kStoredRecords; ++index)
            records.push_back(make.At(OleDate::AddSeconds(first, 60.0 * index)));
        if (!StoreInOneTransaction(store, records))
            return false;
        store.Close();
        if (!QFile::rename(kept + QStringLiteral(".part"), kept))
            return false;
    }
    return QFile::copy(kept, QDir(dataDir).filePath(QLatin1StringView(DatabaseNames::kDatabaseFileName)));
}

std::unique_ptr<ConsoleSimulator> FullConsole()
{
    auto console = std::make_unique<ConsoleSimulator>(SimulatorOptions{.tcpPort = 0, .discoveryPort = 0});
    if (!console->Start())
        return nullptr;
    console->LayOutHistory(HistoryLayout::FullRing(QDateTime(QDate(2024, 6, 1), QTime(0, 0))));
    return console;
}

void WaitForLiveReads(const ConsoleSimulator& console, int count)
{
    QTimer tick;
    tick.start(1ms);
    while (console.ExchangeCount(Frames::kReadCurrent) < count)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

double g_referenceCpuPerCycle = 0;

// The steps of one live cycle as the window's worker runs them, in a loop.
void BM_BareLiveCycleSteps(benchmark::State& state)
{
    const auto console = FullConsole();
    if (!console) {
        state.SkipWithError("the simulated console cannot listen");
        return;
    }
    QTemporaryDir folder;
    QuietBoxes boxes;
    StationLink link(LinkOptions{console->TcpPort(), 2000ms, 2000ms});
    link.Directory().SetCurrentAddress(QStringLiteral("127.0.0.1"));
    if (!link.ConnectStation()) {
        state.SkipWithError("no connection to the simulated console");
        return;
    }
    CBrelvaneDoc document(folder.path(), boxes);
    SilentView view;
    DocumentPollingSteps steps(document, link, view);
    const int cycles = static_cast<int>(state.range(0)) - kMeasuredFrom;
    for (auto _ : state) {
        const double cpu = CpuSeconds();
        for (int cycle = 0; cycle < cycles; ++cycle)
            benchmark::DoNotOptimize(steps.ReadCurrent() && steps.RefreshRecordSets() && steps.ReadStationSettings());
        g_referenceCpuPerCycle = (CpuSeconds() - cpu) / cycles;
    }
    state.counters["cpu_ms_per_cycle"] = g_referenceCpuPerCycle * 1000.0;
}

// skyrilld's service, its polling tick shortened to 1 ms: a live cycle every
// 30 ms, a download after every second one.
void BM_ServiceLiveCycles(benchmark::State& state)
{
    const int cycles = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const auto console = FullConsole();
        if (!console) {
            state.SkipWithError("the simulated console cannot listen");
            return;
        }
        QTemporaryDir folder;
        if (!CopyLargeDatabase(folder.path())) {
            state.SkipWithError("the database of 500,000 records cannot be made");
            return;
        }
        ServiceLog log(LogLevel::Error);
        StationServiceEnvironment environment;
        environment.link = LinkOptions{console->TcpPort(), 2000ms, 2000ms};
        environment.discovery = DiscoveryOptions{console->DiscoveryPort(), 0, 100ms};
        environment.polling = PollingOptions{1ms, 1ms};
        environment.keyFilePath = QDir(folder.path()).filePath(QStringLiteral("upload-passwords.key"));
        environment.loopbackOnly = true;
        StationService service(folder.path(), {ConsoleAddress{QStringLiteral("127.0.0.1"), console->TcpPort()}, {}},
                               environment, log);
        if (!service.Start()) {
            state.SkipWithError("the service does not start");
            return;
        }
        WaitForLiveReads(*console, kMeasuredFrom);
        const double rssAtStart = ResidentMegabytes();
        const double cpu = CpuSeconds();
        WaitForLiveReads(*console, cycles);
        const double cpuPerCycle = (CpuSeconds() - cpu) / (cycles - kMeasuredFrom);
        const double rssAtEnd = ResidentMegabytes();
        service.Stop();
        state.counters["cpu_ms_per_cycle"] = cpuPerCycle * 1000.0;
        state.counters["cpu_vs_bare_steps"] = g_referenceCpuPerCycle > 0 ? cpuPerCycle / g_referenceCpuPerCycle : 0;
        state.counters["rss_mb_at_cycle_100"] = rssAtStart;
        state.counters["rss_mb_at_end"] = rssAtEnd;
        state.counters["rss_growth_mb"] = rssAtEnd - rssAtStart;
    }
}

} // namespace

BENCHMARK(BM_BareLiveCycleSteps)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServiceLiveCycles)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
