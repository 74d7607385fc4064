// The web server under load, measured against a reference in the same run.
//
// History: /api/history over HTTP for a year of one-minute records
// (525,600) reduced to 1,000 points (goal: under 200 ms), against reading
// the same range's column page by page through the store's range pager, the
// plain way to walk it; the answer reduces it in the engine instead
// (ReducedRangeReader), so it should take less than that read alone.
//
// Live: /api/live with 50 concurrent clients (wrk, Debian's), while a live
// cycle thread delivers a read to the reading sinks every 10 ms as the
// polling worker does; the longest delivery under that load against the
// longest without it is the delay the load adds to a live read.
#include "BenchRecords.h"
#include "EventLoopWait.h"
#include "WebTestData.h"

#include "station/OleDate.h"
#include "store/RecordRangePager.h"
#include "store/ReadingSinks.h"
#include "store/SqliteConnection.h"
#include "web/WebService.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kYearOfMinutes = 365 * 24 * 60;
const double kFirst = *OleDate::FromParts(2025, 1, 1, 0, 0, 30);

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double YearsLast()
{
    return OleDate::AddSeconds(kFirst, 60.0 * (kYearOfMinutes - 1));
}

// Made once in the benchmark folder and kept across runs.
QString YearDatabase()
{
    const QString folder = BenchFolder() + QStringLiteral("/web");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/Tallowfen.db");
    {
        if (QFile::exists(path)) {
            SqliteConnection connection(path, SqliteConnection::Access::ReadOnly);
            RecordRangePager pager(connection);
            // Its rows must be the year asked for, not only as many.
            if (pager.Count(OleDate::AddSeconds(kFirst, -1), YearsLast()) == kYearOfMinutes)
                return path;
        }
    }
    for (const QString& file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
        QFile::remove(file);
    WebTestData::FillHistory(path, kFirst, kYearOfMinutes);
    return path;
}

WebServerOptions OptionsFor(const QString& database)
{
    WebServerOptions options;
    options.databasePath = database;
    options.settingsPath = QFileInfo(database).dir().filePath(QStringLiteral("Main.ini"));
    options.consoleStatus = [] {
        return ConsoleStatus{ConsoleStatus::State::Connected, 0, QStringLiteral("Bench"),
                             QStringLiteral("127.0.0.1:45000")};
    };
    return options;
}

QByteArray Get(QNetworkAccessManager& network, const QUrl& url)
{
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
    WaitFor([&] { return reply->isFinished(); }, std::chrono::minutes(2));
    return reply->readAll();
}

void HistoryYearReducedTo1000Points(benchmark::State& state)
{
    const QString database = YearDatabase();
    WebService service(OptionsFor(database));
    QString error;
    if (!service.Start(error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    const double last = YearsLast();
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/api/history?fields=OutTemp&points=1000&from=%2&to=%3")
                       .arg(service.Port())
                       .arg(OleDate::ToQDateTime(OleDate::AddSeconds(kFirst, -1)).toString(Qt::ISODate),
                            OleDate::ToQDateTime(last).toString(Qt::ISODate)));
    QNetworkAccessManager network;
    double bestAnswer = 1e9;
    double bestRead = 1e9;
    for (auto _ : state) {
        const auto asked = Clock::now();
        const QByteArray answer = Get(network, url);
        bestAnswer = std::min(bestAnswer, Milliseconds(Clock::now() - asked));
        benchmark::DoNotOptimize(answer.size());

        const auto reading = Clock::now();
        SqliteConnection connection(database, SqliteConnection::Access::ReadOnly);
        RecordRangePager pager(connection);
        std::optional<RangeKey> after;
        long long rows = 0;
        do {
            const RecordPage page
                = pager.Read(OleDate::AddSeconds(kFirst, -1), last, after, 5000, {QStringLiteral("OutTemp")});
            rows += static_cast<long long>(page.records.size());
            after = page.next;
        } while (after);
        bestRead = std::min(bestRead, Milliseconds(Clock::now() - reading));
        benchmark::DoNotOptimize(rows);
    }
    state.counters["answer_ms"] = bestAnswer;
    state.counters["store_read_ms"] = bestRead;
    state.counters["answer_per_read"] = bestAnswer / bestRead;
}
BENCHMARK(HistoryYearReducedTo1000Points)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Delivers a live read every 10 ms until told to stop; the longest delivery.
class LiveCycle {
public:
    explicit LiveCycle(const ReadingSinks& sinks) : m_sinks(sinks) { }

    double LongestDeliveryMs(const std::function<void()>& during)
    {
        std::atomic<bool> stop{false};
        Clock::duration longest{};
        std::thread cycle([&] {
            const StationData block = WebTestData::LiveBlock(12.5F);
            while (!stop) {
                const auto started = Clock::now();
                m_sinks.LiveRead(block, QDateTime::currentDateTimeUtc());
                longest = std::max(longest, Clock::now() - started);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        during();
        stop = true;
        cycle.join();
        return Milliseconds(longest);
    }

private:
    const ReadingSinks& m_sinks;
};

void LiveUnderFiftyClients(benchmark::State& state)
{
    const QString wrk = QStandardPaths::findExecutable(QStringLiteral("wrk"));
    if (wrk.isEmpty()) {
        state.SkipWithError("wrk is not installed");
        return;
    }
    QTemporaryDir folder;
    WebService service(OptionsFor(folder.filePath(QStringLiteral("Tallowfen.db"))));
    QString error;
    if (!service.Start(error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    ReadingSinks sinks;
    sinks.Add(service.Sink());
    LiveCycle cycle(sinks);
    const QString url = QStringLiteral("http://127.0.0.1:%1/api/live").arg(service.Port());
    double requestsPerSecond = 0.0;
    double idle = 0.0;
    double loaded = 0.0;
    for (auto _ : state) {
        idle = std::max(idle, cycle.LongestDeliveryMs([] { std::this_thread::sleep_for(std::chrono::seconds(3)); }));
        QByteArray report;
        loaded = std::max(loaded, cycle.LongestDeliveryMs([&] {
            QProcess load;
            load.start(wrk, {QStringLiteral("-t4"), QStringLiteral("-c50"), QStringLiteral("-d5s"), url});
            load.waitForFinished(60000);
            report = load.readAllStandardOutput();
        }));
        const auto match
            = QRegularExpression(QStringLiteral("Requests/sec:\\s*([0-9.]+)")).match(QString::fromLatin1(report));
        requestsPerSecond = match.hasMatch() ? match.captured(1).toDouble() : 0.0;
        if (!match.hasMatch())
            state.SkipWithError("wrk printed no rate");
    }
    state.counters["requests_per_s"] = requestsPerSecond;
    state.counters["longest_live_delivery_idle_ms"] = idle;
    state.counters["longest_live_delivery_loaded_ms"] = loaded;
    state.counters["added_delay_ms"] = std::max(0.0, loaded - idle);
}
BENCHMARK(LiveUnderFiftyClients)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
