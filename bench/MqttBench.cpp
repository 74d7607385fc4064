// Publishing 10,000 state messages at QoS 1 to a mosquitto broker on
// loopback through the publisher (a live read handed over, its JSON built,
// queued, sent by the publisher's thread, each acknowledged), against a plain
// libmosquitto client in the same run that publishes the same 10,000 payloads,
// built beforehand, on its own network thread. The difference is what the
// publisher costs per message; the process CPU time per message (every thread
// of this process, the broker is another) is set against the CPU a live
// cycle (current readings and record sets read from the simulated console)
// takes on the polling thread, the goal being under 1 % of it; what the
// polling worker itself spends handing each read over is shown apart.
#include "MosquittoBroker.h"
#include "MqttTestSupport.h"

#include "link/ConsoleReader.h"
#include "link/StationLink.h"
#include "mqtt/ReadingPayload.h"
#include "tools/cli/CommandLine.h"
#include "tools/simulator/ConsoleSimulator.h"

#include <mosquitto.h>

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <ctime>
#include <mutex>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int kMessages = 10'000;

double CpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

MosquittoBroker& Broker()
{
    static MosquittoBroker broker;
    static const bool started = broker.Start();
    if (!started)
        std::abort();
    return broker;
}

StationData Reading(int index)
{
    StationData block = OutdoorTemperature(10.0F + static_cast<float>(index % 100) * 0.1F);
    block.Current.OutHumi = 50 + index % 40;
    block.Current.Wind = static_cast<float>(index % 30) * 0.3F;
    block.Current.RelPressure = 1000.0F + static_cast<float>(index % 300) * 0.1F;
    return block;
}

void Report(benchmark::State& state, double cpuSeconds)
{
    const double messages = static_cast<double>(state.iterations()) * kMessages;
    state.counters["msgs_per_s"] = benchmark::Counter(messages, benchmark::Counter::kIsRate);
    state.counters["cpu_us_per_msg"] = cpuSeconds / messages * 1e6;
}

void BM_Publisher(benchmark::State& state)
{
    MqttSettings settings = BrokerSettings(Broker().PlainPort());
    settings.discovery = false;
    MqttPublisher publisher(PublisherOptions(settings));
    publisher.Start();
    if (!publisher.WaitSettled(15s) || publisher.Status().state != MqttState::Connected) {
        state.SkipWithError("the publisher does not connect");
        return;
    }
    std::vector<StationData> readings;
    for (int index = 0; index < kMessages; ++index)
        readings.push_back(Reading(index));
    const QDateTime readAt = QDateTime::currentDateTimeUtc();
    double cpu = 0.0;
    double caller = 0.0;
    for (auto _ : state) {
        const double before = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double callerBefore = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        for (const StationData& reading : readings)
            publisher.OnLiveRead(reading, readAt);
        caller += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - callerBefore;
        if (!publisher.WaitDelivered(120s))
            state.SkipWithError("the broker did not acknowledge every message");
        cpu += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - before;
    }
    Report(state, cpu);
    // What the polling worker itself spends handing a live read over.
    state.counters["worker_us_per_msg"] = caller / (static_cast<double>(state.iterations()) * kMessages) * 1e6;
}

// The reference: libmosquitto alone, its own network thread, payloads ready.
class PlainClient {
public:
    explicit PlainClient(std::uint16_t port)
    {
        mosquitto_lib_init();
        m_client = mosquitto_new(nullptr, true, this);
        mosquitto_publish_callback_set(m_client, [](mosquitto*, void* self, int) {
            auto* client = static_cast<PlainClient*>(self);
            {
                const std::lock_guard lock(client->m_mutex);
                ++client->m_acknowledged;
            }
            client->m_changed.notify_all();
        });
        m_connected = mosquitto_connect(m_client, "127.0.0.1", port, 30) == MOSQ_ERR_SUCCESS
            && mosquitto_loop_start(m_client) == MOSQ_ERR_SUCCESS;
    }
    ~PlainClient()
    {
        mosquitto_disconnect(m_client);
        mosquitto_loop_stop(m_client, false);
        mosquitto_destroy(m_client);
    }

    bool Connected() const { return m_connected; }

    bool PublishAll(const std::vector<QByteArray>& payloads)
    {
        std::unique_lock lock(m_mutex);
        const long long target = m_acknowledged + static_cast<long long>(payloads.size());
        lock.unlock();
        for (const QByteArray& payload : payloads)
            mosquitto_publish(m_client, nullptr, "bench/plain/state", static_cast<int>(payload.size()),
                              payload.constData(), 1, false);
        lock.lock();
        return m_changed.wait_for(lock, 120s, [&] { return m_acknowledged >= target; });
    }

private:
    mosquitto* m_client = nullptr;
    bool m_connected = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    long long m_acknowledged = 0;
};

void BM_PlainLibmosquitto(benchmark::State& state)
{
    PlainClient client(Broker().PlainPort());
    if (!client.Connected()) {
        state.SkipWithError("the plain client does not connect");
        return;
    }
    std::vector<QByteArray> payloads;
    const QDateTime readAt = QDateTime::currentDateTimeUtc();
    for (int index = 0; index < kMessages; ++index)
        payloads.push_back(ReadingPayload(Reading(index).Current, readAt));
    double cpu = 0.0;
    for (auto _ : state) {
        const double before = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        if (!client.PublishAll(payloads))
            state.SkipWithError("the broker did not acknowledge every message");
        cpu += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - before;
    }
    Report(state, cpu);
}

// What one live cycle costs the polling thread: the current readings and the
// record sets read from the simulated console (which runs on threads of its
// own, not counted).
void BM_LiveCycle(benchmark::State& state)
{
    ConsoleSimulator console{{.tcpPort = 0, .discoveryPort = 0}};
    if (!console.Start()) {
        state.SkipWithError("the simulated console does not start");
        return;
    }
    QString ignored;
    QTextStream err(&ignored);
    const auto link = CommandLine::ConnectConsole(
        *ConsoleAddress::Parse(QStringLiteral("127.0.0.1:%1").arg(console.TcpPort()), CommandLine::kDefaultConsolePort),
        err);
    if (!link) {
        state.SkipWithError("no link to the simulated console");
        return;
    }
    ConsoleReader reader(*link);
    StationData block;
    double cpu = 0.0;
    for (auto _ : state) {
        const double before = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        if (!reader.ReadCurrent(block) || !reader.RefreshRecordSets(block))
            state.SkipWithError("a read failed");
        cpu += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - before;
    }
    state.counters["cpu_us_per_cycle"] = cpu / static_cast<double>(state.iterations()) * 1e6;
}

} // namespace

BENCHMARK(BM_Publisher)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PlainLibmosquitto)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LiveCycle)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();
