// The shared archive's catch-up: 1,000,000 local records (ten years of
// five-minute records) mirrored into a PostgreSQL server started on loopback,
// against a plain COPY of the same rows by psql in the same run. PsqlCopy's
// counter mirror_to_psql is the catch-up's time over psql's (goal: at most 2).
#include "BenchRecords.h"
#include "PostgresServer.h"
#include "ScriptedBoxes.h"

#include "station/OleDate.h"
#include "store/DatabaseSchema.h"
#include "store/MirrorQueue.h"
#include "upload/MirrorProgress.h"
#include "upload/PostgresArchive.h"
#include "upload/PostgresConnection.h"
#include "upload/PostgresMirror.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <thread>

namespace {

constexpr int kRecords = 1'000'000;
constexpr double kFiveMinutes = 300.0;

PostgresServer& Server()
{
    static PostgresServer server;
    return server;
}

// Made once in the benchmarks' folder, kept for later runs.
QString LocalArchive()
{
    const QString path
        = BenchFolder() + QStringLiteral("/mirror-%1-v%2.db").arg(kRecords).arg(DatabaseSchema::kCurrentVersion);
    if (QFile::exists(path))
        return path;
    const QString building = path + QStringLiteral(".building");
    for (const QString& leftover : {building, building + QStringLiteral("-wal"), building + QStringLiteral("-shm")})
        QFile::remove(leftover);
    std::fprintf(stderr, "building the local archive of %d records (once)...\n", kRecords);
    ScriptedBoxes boxes;
    CRecordStore store(boxes);
    if (store.Open(building) != 0)
        return {};
    BenchRecords source;
    std::vector<WeatherRecord> records;
    records.reserve(kRecords);
    const double first = *OleDate::FromParts(2015, 1, 1);
    for (int row = 0; row < kRecords; ++row) {
        records.push_back(source.At(OleDate::AddSeconds(first, kFiveMinutes * row)));
        records.back().Page = row / 16;
        records.back().PageNo = row % 16;
    }
    const bool stored = StoreInOneTransaction(store, records);
    store.Close();
    if (!stored || !QFile::rename(building, path))
        return {};
    return path;
}

// A new, empty database on the server; its connection string.
QString FreshDatabase(const QString& name)
{
    PostgresConnection admin(Server().Connection(), Server().Password());
    admin.Execute(("DROP DATABASE IF EXISTS " + name.toStdString()).c_str());
    admin.Execute(("CREATE DATABASE " + name.toStdString()).c_str());
    return Server().Connection(name);
}

long long ArchiveCount(const QString& connection)
{
    return PostgresConnection(connection, Server().Password())
        .Query("SELECT count(*) FROM records")
        .front()
        .toLongLong();
}

bool RunPsql(const QString& connection, const QString& command)
{
    QProcess psql;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGPASSWORD"), Server().Password());
    psql.setProcessEnvironment(environment);
    psql.start(PostgresServer::BinDir() + QStringLiteral("/psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                QStringLiteral("-d"), connection, QStringLiteral("-c"), command});
    return psql.waitForFinished(600000) && psql.exitCode() == 0;
}

// The catch-up's last time, for the ratio the reference reports.
double& MirrorSeconds()
{
    static double seconds = 0.0;
    return seconds;
}

QString CopyFile()
{
    return BenchFolder() + QStringLiteral("/mirror-rows.tsv");
}

void MirrorCatchUp(benchmark::State& state)
{
    const QString local = LocalArchive();
    if (!Server().Error().isEmpty() || local.isEmpty()) {
        state.SkipWithError("no server or no local archive");
        return;
    }
    int run = 0;
    for (auto _ : state) {
        // As for the reference: an empty database, made outside the time.
        state.PauseTiming();
        const QString connection = FreshDatabase(QStringLiteral("mirror"));
        MirrorQueue::Open(local)->Forget();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const PostgresSettings settings{true, connection, Server().Password(), QStringLiteral("bench%1").arg(++run)};
        // With the progress the window shows, as the program runs it.
        PostgresMirror mirror(local, [settings] { return settings; }, ArchiveStation{settings.station, {}, {}, {}},
                              PostgresMirrorPace{}, {std::make_shared<MirrorProgress>(), {}});
        for (PostgresMirror::Outcome outcome = mirror.Step(); outcome == PostgresMirror::Outcome::Sent;
             outcome = mirror.Step())
            std::this_thread::sleep_for(mirror.WaitAfter(outcome));
        state.PauseTiming();
        MirrorSeconds() = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        if (ArchiveCount(connection) != kRecords)
            state.SkipWithError("the archive does not hold every record");
        // The reference's input: the same rows, as the server holds them.
        RunPsql(connection, QStringLiteral("\\copy records TO '%1'").arg(CopyFile()));
        state.ResumeTiming();
    }
    state.counters["records_per_s"] = benchmark::Counter(
        static_cast<double>(kRecords) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void PsqlCopy(benchmark::State& state)
{
    if (!Server().Error().isEmpty() || !QFile::exists(CopyFile())) {
        state.SkipWithError("run MirrorCatchUp first");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const QString connection = FreshDatabase(QStringLiteral("plain"));
        {
            PostgresConnection archive(connection, Server().Password());
            PostgresArchive::Prepare(archive);
        }
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        if (!RunPsql(connection, QStringLiteral("\\copy records FROM '%1'").arg(CopyFile())))
            state.SkipWithError("psql failed");
        if (MirrorSeconds() > 0.0)
            state.counters["mirror_to_psql"] = MirrorSeconds() * 1e9 / static_cast<double>(timer.nsecsElapsed());
    }
    state.counters["records_per_s"] = benchmark::Counter(
        static_cast<double>(kRecords) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(MirrorCatchUp)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(PsqlCopy)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
