// Sending 10,000 queued observations to a service on loopback through the
// outbox and its uploader, against a plain QNetworkAccessManager loop that
// GETs the same 10,000 observations one after the other in the same run, each
// URL built and requested the same way. The difference is what the outbox
// costs per record: reading it in batches and noting each observation the
// service took, the noted ones leaving with the next batch read. The two
// alternate for a few rounds: the times per record are the best of each, the
// overheads the middle of the rounds' own, so that other work on the machine
// weighs on neither. Beside the elapsed time, the process's
// CPU time (every thread, the fake service's included) gives a figure that a
// busy machine disturbs less. Differences of a few percent drown in the
// network's noise, so the outbox's own work on the same observations, done
// without a network, is timed as well and set against the plain loop.
#include "EventLoopWait.h"
#include "FakeWeatherService.h"

#include "store/UploadStore.h"
#include "upload/UploadOutbox.h"
#include "upload/UploadRequest.h"
#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"
#include "upload/Uploader.h"
#include "upload/UploaderThread.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace {

constexpr int kRecords = 10'000;
constexpr UploadTarget kTarget = UploadTarget::CustomServer;

using Clock = std::chrono::steady_clock;

std::vector<UploadObservation> Observations()
{
    const qint64 start = QDateTime(QDate(2024, 6, 1), QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch();
    std::vector<UploadObservation> observations;
    for (int index = 0; index < kRecords; ++index) {
        UploadObservation observation;
        observation.utcSeconds = start + 60 * index;
        observation.outTemp = 10.0 + (index % 100) * 0.1;
        observation.outHumidity = 50 + index % 40;
        observation.windSpeed = (index % 30) * 0.3;
        observation.windDirection = index % 360;
        observation.rainDay = (index % 50) * 0.2;
        observation.pressure = 1000.0 + (index % 300) * 0.1;
        observations.push_back(observation);
    }
    return observations;
}

UploadAccount Account(const FakeWeatherService& service)
{
    UploadAccount account;
    account.target = kTarget;
    account.autosend = true;
    account.endpoint = service.Endpoint(QStringLiteral("/weatherstation/updateweatherstation.php"));
    account.stationId = QStringLiteral("IBENCH1");
    account.password = QStringLiteral("bench");
    // The whole queued week (10,000 minutes) is the backlog that goes.
    account.maxBacklog = std::chrono::hours(7 * 24);
    return account;
}

UploadTimings Unthrottled()
{
    UploadTimings timings;
    timings.For(UploadTarget::CustomServer) = {std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
    return timings;
}

// GETs the observations' URLs one after the other on the thread it lives
// on, each built and requested as the uploader does: only the outbox differs.
class PlainGetLoop : public QObject {
public:
    PlainGetLoop(UploadAccount account, const std::vector<UploadObservation>& observations)
        : m_account(std::move(account))
        , m_observations(observations)
    {
    }

    void Start()
    {
        m_network = new QNetworkAccessManager(this);
        m_network->setAutoDeleteReplies(true);
        Next();
    }

private:
    void Next()
    {
        if (m_next == m_observations.size())
            return;
        const UploadRequest request = DescriptionOf(m_account.target).encode(m_account, m_observations[m_next++]);
        QNetworkReply* reply = m_network->get(
            UploadNetworkRequest(std::get<HttpUploadRequest>(request), UploadTimings().requestTimeout));
        connect(reply, &QNetworkReply::finished, this, [this, reply] {
            reply->readAll();
            Next();
        });
    }

    UploadAccount m_account;
    const std::vector<UploadObservation>& m_observations;
    std::size_t m_next = 0;
    QNetworkAccessManager* m_network = nullptr;
};

// Runs until the service has answered every request; false when it stalls.
bool AnswerAll(const FakeWeatherService& service)
{
    return WaitFor([&] { return service.Requests().size() == kRecords; }, std::chrono::minutes(5));
}

// Elapsed and CPU seconds of one run; zero when the run did not complete.
struct RunCost {
    double elapsed = 0.0;
    double cpu = 0.0;
};

class CostMeter {
public:
    RunCost Stop() const
    {
        return {std::chrono::duration<double>(Clock::now() - m_start).count(),
                static_cast<double>(std::clock() - m_cpuStart) / CLOCKS_PER_SEC};
    }

private:
    Clock::time_point m_start = Clock::now();
    std::clock_t m_cpuStart = std::clock();
};

// Each run has a service of its own: neither inherits the other's connections or recorded requests.
RunCost PlainLoopCost(const std::vector<UploadObservation>& observations)
{
    FakeWeatherService service(kTarget);
    QThread thread;
    auto* loop = new PlainGetLoop(Account(service), observations);
    loop->moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, loop, &PlainGetLoop::Start);
    QObject::connect(&thread, &QThread::finished, loop, &QObject::deleteLater);
    const CostMeter meter;
    thread.start();
    const bool done = AnswerAll(service);
    const RunCost cost = meter.Stop();
    thread.quit();
    thread.wait();
    return done ? cost : RunCost{};
}

RunCost OutboxCost(const std::vector<UploadObservation>& observations)
{
    const QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("Tallowfen.db"));
    {
        const auto connection = UploadStore::Open(database);
        UploadOutbox(*connection).Add(kTarget, observations);
    }
    FakeWeatherService service(kTarget);
    const CostMeter meter;
    const UploaderThread uploader(UploaderSettings{Account(service), database, Unthrottled()});
    const bool done = AnswerAll(service);
    const RunCost cost = meter.Stop();
    // The last removal follows the last answer; the outbox must end empty.
    const bool emptied = done && WaitFor([&] {
                             const auto connection = UploadStore::Open(database);
                             return UploadOutbox(*connection).Count(kTarget) == 0;
                         });
    return emptied ? cost : RunCost{};
}

// The uploader's outbox work alone: batches read, each observation accepted.
RunCost OutboxWorkCost(const std::vector<UploadObservation>& observations)
{
    const QTemporaryDir folder;
    const auto connection = UploadStore::OpenForSending(folder.filePath(QStringLiteral("Tallowfen.db")));
    UploadOutbox outbox(*connection);
    outbox.Add(kTarget, observations);
    const CostMeter meter;
    for (auto batch = outbox.Oldest(kTarget, Uploader::kBacklogBatch); !batch.empty();
         batch = outbox.Oldest(kTarget, Uploader::kBacklogBatch)) {
        for (const OutboxEntry& entry : batch)
            outbox.Accept(kTarget, entry);
    }
    return meter.Stop();
}

RunCost Best(const RunCost& a, const RunCost& b)
{
    return {std::min(a.elapsed, b.elapsed), std::min(a.cpu, b.cpu)};
}

// The middle of the rounds' own overheads, in percent. The machine's pace
// drifts from round to round, for both loops alike: a round's outbox set
// against the same round's plain loop cancels the drift.
double MedianOverheadPct(std::vector<double> ratios)
{
    std::sort(ratios.begin(), ratios.end());
    return (ratios[ratios.size() / 2] - 1.0) * 100.0;
}

constexpr int kRounds = 5;

void BM_Send10000QueuedRecords(benchmark::State& state)
{
    const std::vector<UploadObservation> observations = Observations();
    for (auto _ : state) {
        RunCost plain;
        RunCost outbox;
        RunCost work;
        std::vector<double> elapsedRatios;
        std::vector<double> cpuRatios;
        for (int round = 0; round < kRounds; ++round) {
            // Alternating which goes first.
            const bool plainFirst = round % 2 == 0;
            const RunCost first = plainFirst ? PlainLoopCost(observations) : OutboxCost(observations);
            const RunCost second = plainFirst ? OutboxCost(observations) : PlainLoopCost(observations);
            const RunCost plainRound = plainFirst ? first : second;
            const RunCost outboxRound = plainFirst ? second : first;
            if (plainRound.elapsed == 0.0 || outboxRound.elapsed == 0.0) {
                state.SkipWithError("the loopback service did not get every request");
                return;
            }
            elapsedRatios.push_back(outboxRound.elapsed / plainRound.elapsed);
            cpuRatios.push_back(outboxRound.cpu / plainRound.cpu);
            plain = round == 0 ? plainRound : Best(plain, plainRound);
            outbox = round == 0 ? outboxRound : Best(outbox, outboxRound);
            const RunCost workRound = OutboxWorkCost(observations);
            work = round == 0 ? workRound : Best(work, workRound);
        }
        state.SetIterationTime(outbox.elapsed);
        state.counters["records_per_s"] = kRecords / outbox.elapsed;
        state.counters["outbox_us_per_record"] = outbox.elapsed / kRecords * 1e6;
        state.counters["plain_get_us_per_record"] = plain.elapsed / kRecords * 1e6;
        state.counters["overhead_pct"] = MedianOverheadPct(elapsedRatios);
        state.counters["outbox_cpu_us_per_record"] = outbox.cpu / kRecords * 1e6;
        state.counters["plain_get_cpu_us_per_record"] = plain.cpu / kRecords * 1e6;
        state.counters["cpu_overhead_pct"] = MedianOverheadPct(cpuRatios);
        state.counters["outbox_work_us_per_record"] = work.elapsed / kRecords * 1e6;
        state.counters["outbox_work_pct_of_plain_get"] = work.elapsed / plain.elapsed * 100.0;
    }
}

} // namespace

BENCHMARK(BM_Send10000QueuedRecords)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
