// Sending 10,000 queued observations to a service on loopback through the
// outbox and its uploader, against a plain QNetworkAccessManager loop that
// GETs the same 10,000 observations one after the other in the same run, each
// URL built and requested the same way. The difference is what the outbox
// costs per record: reading it in batches and removing each observation once
// the service took it. The two alternate for a few rounds and the best of
// each counts, so that other work on the machine weighs on neither.
#include "EventLoopWait.h"
#include "FakeWeatherService.h"

#include "store/SqliteConnection.h"
#include "upload/UploadDatabase.h"
#include "upload/UploadOutbox.h"
#include "upload/UploadRequest.h"
#include "upload/UploaderThread.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
    return account;
}

UploadTimings Unthrottled()
{
    UploadTimings timings;
    timings.custom = {std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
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
        const QUrl url = UploadRequestUrl(m_account, m_observations[m_next++]);
        QNetworkReply* reply = m_network->get(UploadNetworkRequest(url, UploadTimings().requestTimeout));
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

// Each run has a service of its own: neither inherits the other's connections or recorded requests.
double PlainLoopSeconds(const std::vector<UploadObservation>& observations)
{
    FakeWeatherService service(kTarget);
    QThread thread;
    auto* loop = new PlainGetLoop(Account(service), observations);
    loop->moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, loop, &PlainGetLoop::Start);
    QObject::connect(&thread, &QThread::finished, loop, &QObject::deleteLater);
    const auto start = Clock::now();
    thread.start();
    const bool done = AnswerAll(service);
    const auto elapsed = Clock::now() - start;
    thread.quit();
    thread.wait();
    return done ? std::chrono::duration<double>(elapsed).count() : 0.0;
}

double OutboxSeconds(const std::vector<UploadObservation>& observations)
{
    const QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("Tallowfen.db"));
    {
        const auto connection = UploadDatabase::Open(database);
        UploadOutbox(*connection).Add(kTarget, observations);
    }
    FakeWeatherService service(kTarget);
    const auto start = Clock::now();
    const UploaderThread uploader(UploaderSettings{Account(service), database, Unthrottled()});
    const bool done = AnswerAll(service);
    const auto elapsed = Clock::now() - start;
    if (!done)
        return 0.0;
    // The last removal follows the last answer; the outbox must end empty.
    const bool emptied = WaitFor([&] {
        const auto connection = UploadDatabase::Open(database);
        return UploadOutbox(*connection).Count(kTarget) == 0;
    });
    return emptied ? std::chrono::duration<double>(elapsed).count() : 0.0;
}

constexpr int kRounds = 3;

void BM_Send10000QueuedRecords(benchmark::State& state)
{
    const std::vector<UploadObservation> observations = Observations();
    for (auto _ : state) {
        double plain = 0.0;
        double outbox = 0.0;
        for (int round = 0; round < kRounds; ++round) {
            // Alternating which goes first.
            const bool plainFirst = round % 2 == 0;
            const double firstRound = plainFirst ? PlainLoopSeconds(observations) : OutboxSeconds(observations);
            const double secondRound = plainFirst ? OutboxSeconds(observations) : PlainLoopSeconds(observations);
            const double plainRound = plainFirst ? firstRound : secondRound;
            const double outboxRound = plainFirst ? secondRound : firstRound;
            if (plainRound == 0.0 || outboxRound == 0.0) {
                state.SkipWithError("the loopback service did not get every request");
                return;
            }
            plain = round == 0 ? plainRound : std::min(plain, plainRound);
            outbox = round == 0 ? outboxRound : std::min(outbox, outboxRound);
        }
        state.SetIterationTime(outbox);
        state.counters["records_per_s"] = kRecords / outbox;
        state.counters["outbox_us_per_record"] = outbox / kRecords * 1e6;
        state.counters["plain_get_us_per_record"] = plain / kRecords * 1e6;
        state.counters["overhead_pct"] = (outbox / plain - 1.0) * 100.0;
    }
}

} // namespace

BENCHMARK(BM_Send10000QueuedRecords)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
