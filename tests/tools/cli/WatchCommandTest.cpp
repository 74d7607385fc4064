#include "CommandRun.h"

#include "tools/cli/CliCommand.h"
#include "tools/cli/TerminationStop.h"
#include "tools/simulator/ConsoleSimulator.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

namespace {

constexpr std::uint8_t kReadCurrent = 0x04;

class Watch : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(console.Start()); }

    QStringList Arguments(const QStringList& more) const
    {
        return QStringList{"--console", "127.0.0.1:" + QString::number(console.TcpPort()),
                           "--json",    "--interval",
                           "0",         "--timeout",
                           "1"}
        + more;
    }

    ConsoleSimulator console{{.tcpPort = 0, .discoveryPort = 0}};
};

TEST_F(Watch, KeepsGoingAcrossASilenceWithOneLinePerRead)
{
    // The second cycle's current readings go unanswered, its retry too.
    console.InjectFault({.kind = Fault::Kind::Silence, .command = kReadCurrent, .after = 1, .times = 2});
    const CommandRun run = RunCommand(&RunWatch, Arguments({"--count", "3"}));
    EXPECT_EQ(run.exitCode, kExitOk);

    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << run.out.toStdString();
    for (const QString& line : lines) {
        const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
        EXPECT_TRUE(QDateTime::fromString(object["Time"].toString(), Qt::ISODate).isValid()) << line.toStdString();
        EXPECT_NEAR(object["Current"]["OutTemp"].toDouble(), *console.Snapshot().Current.Value(ItemCode::OutTemp),
                    1e-3);
        EXPECT_TRUE(object["Settings"].isObject());
    }
    EXPECT_EQ(run.err, "skyrill-cli: the console did not deliver its current readings\n");
    EXPECT_EQ(console.ExchangeCount(kReadCurrent), 4); // one, the silent one and its retry, one
}

TEST_F(Watch, EndsCleanlyOnATerminationSignal)
{
    CommandRun run{};
    std::thread watch([&] { run = RunCommand(&RunWatch, Arguments({"--interval", "3600"})); });
    // The handler is in place before the first read reaches the console.
    while (console.ExchangeCount(kReadCurrent) == 0)
        std::this_thread::yield();
    std::raise(SIGINT);
    watch.join();
    EXPECT_EQ(run.exitCode, kExitOk) << run.err.toStdString();
    EXPECT_EQ(run.out.count(u'\n'), 1);
}

TEST(TerminationStop, ASignalRequestsTheStop)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        const TerminationStop termination;
        std::raise(signal);
        std::mutex mutex;
        std::unique_lock lock(mutex);
        std::condition_variable_any().wait(lock, termination.Token(), [] { return false; });
        EXPECT_TRUE(termination.Token().stop_requested());
    }
}

} // namespace
