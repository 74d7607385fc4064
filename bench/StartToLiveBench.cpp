// From the start of the link (discovery, then the polling worker, at the
// program's own one-second tick) to the dashboard's first repaint with live
// values, with the
// simulated console on loopback answering at once. The reference, measured
// in the same run, is what the link itself needs for that: one connect and
// one live read, done directly.
#include "ScriptedBoxes.h"

#include "link/ConsoleAddress.h"
#include "link/PollingWorker.h"
#include "link/SilentView.h"
#include "link/StationDiscovery.h"
#include "link/StationLink.h"
#include "store/CBrelvaneDoc.h"
#include "store/DocumentPollingSteps.h"
#include "store/ReadingSink.h"
#include "tools/simulator/ConsoleSimulator.h"

#include <QHostAddress>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

const QString kConsoleName = QStringLiteral("Garden");
constexpr auto kPatience = std::chrono::seconds(10);
constexpr double kGoalSeconds = 1.0;

// The moment the dashboard was first asked to show live values, for a thread that waits for it.
class FirstLiveValues : public SilentView {
public:
    void LiveValuesRead() { m_read = true; }

    void Repaint() override
    {
        if (!m_read)
            return;
        std::lock_guard lock(m_mutex);
        if (!m_at)
            m_at = Clock::now();
        m_arrived.notify_all();
    }

    std::optional<Clock::time_point> Wait()
    {
        std::unique_lock lock(m_mutex);
        m_arrived.wait_for(lock, kPatience, [this] { return m_at.has_value(); });
        return m_at;
    }

private:
    std::atomic<bool> m_read{false};
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::optional<Clock::time_point> m_at;
};

// Tells the view that live values were read.
class LiveReadNotice : public ReadingSink {
public:
    explicit LiveReadNotice(FirstLiveValues& view) : m_view(view) { }
    void OnLiveRead(const StationData&, const QDateTime&) override { m_view.LiveValuesRead(); }

private:
    FirstLiveValues& m_view;
};

// A link as the program makes it: discovery asks the loopback console
// directly, or (as with --console) the console's address is given.
std::unique_ptr<StationLink> LoopbackLink(const ConsoleSimulator& console, bool addressGiven)
{
    auto link = std::make_unique<StationLink>(LinkOptions{.consolePort = console.TcpPort()});
    const QString loopback = QHostAddress(QHostAddress::LocalHost).toString();
    link->Directory().SetAdapterTable({{loopback}, {QHostAddress(QHostAddress::LocalHost).toIPv4Address()}});
    link->Directory().ChooseAdapter(loopback, 0);
    if (addressGiven)
        link->ChooseAddress({loopback, console.TcpPort()});
    return link;
}

// Seconds of one connect and one live read, without the worker.
double LinkFloorSeconds(const ConsoleSimulator& console, CBrelvaneDoc& document)
{
    SilentView view;
    const auto link = LoopbackLink(console, true);
    DocumentPollingSteps steps(document, *link, view);
    const auto start = Clock::now();
    if (!link->ConnectStation() || !steps.ReadCurrent())
        return -1;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    link->Connection().CloseConnection();
    return seconds;
}

void BM_StartToFirstLiveValues(benchmark::State& state)
{
    const bool addressGiven = state.range(0) == 1;
    state.SetLabel(addressGiven ? "console address given" : "console found by discovery");
    ConsoleSimulator console({.tcpPort = 0, .discoveryPort = 0});
    console.SetName(kConsoleName);
    if (!console.Start()) {
        state.SkipWithError("no simulated console");
        return;
    }
    QTemporaryDir dataDir;
    ScriptedBoxes boxes;
    CBrelvaneDoc document(dataDir.path(), boxes);
    double worst = 0;
    double floor = 0;
    for (auto _ : state) {
        const auto link = LoopbackLink(console, addressGiven);
        FirstLiveValues firstLive;
        DocumentPollingSteps steps(document, *link, firstLive);
        const auto notice = std::make_shared<LiveReadNotice>(firstLive);
        document.Sinks().Add(notice);
        PollingWorker worker(*link, steps, firstLive);
        StationDiscovery discovery(*link, {.consolePort = console.DiscoveryPort(), .localPort = 0});

        const auto start = Clock::now();
        discovery.Start([] { return kConsoleName; }, [&worker] { worker.Start(); });
        const auto arrived = firstLive.Wait();
        worker.Stop();
        discovery.Stop();
        document.Sinks().Remove(notice.get());
        link->Connection().CloseConnection();
        if (!arrived) {
            state.SkipWithError("no live values");
            return;
        }
        const double seconds = std::chrono::duration<double>(*arrived - start).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        floor = LinkFloorSeconds(console, document);
    }
    state.counters["worst_s"] = worst;
    state.counters["link_floor_s"] = floor;
    state.counters["goal_s"] = kGoalSeconds;
    state.counters["worst_over_goal"] = worst / kGoalSeconds;
}

} // namespace

BENCHMARK(BM_StartToFirstLiveValues)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
