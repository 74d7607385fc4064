// Trying an address a person typed, before the link takes it.
#include "ClosedPort.h"
#include "ScriptedConsole.h"

#include "link/ConsoleProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

namespace {

using Bytes = ScriptedConsole::Bytes;

ConsoleAddress OnLoopback(quint16 port)
{
    return {QStringLiteral("127.0.0.1"), port};
}

// The result of one try, waited for.
ConsoleProbe::Result Tried(const ConsoleAddress& address, LinkOptions options = {})
{
    std::promise<ConsoleProbe::Result> done;
    auto result = done.get_future();
    const ConsoleProbe probe(address, options, [&done](const ConsoleProbe::Result& r) { done.set_value(r); });
    return result.get();
}

TEST(ConsoleProbe, AConsoleThatAnswersTheLiveReadIsTaken)
{
    ScriptedConsole console([](const Bytes& request) {
        return request[5] == 0x04 ? ScriptedConsole::Answer({0x04, 0x01, 0x00, 0xDC}) : Bytes{};
    });
    EXPECT_TRUE(Tried(OnLoopback(console.Port())).ConsoleAnswered());
}

TEST(ConsoleProbe, APeerThatListensButGivesNoConsoleAnswerIsNot)
{
    ScriptedConsole silent([](const Bytes&) { return Bytes{}; });
    const ConsoleProbe::Result result
        = Tried(OnLoopback(silent.Port()), {.receiveTimeout = std::chrono::milliseconds(200)});
    EXPECT_TRUE(result.connect);
    EXPECT_FALSE(result.ConsoleAnswered());
}

TEST(ConsoleProbe, ARefusedConnectSaysSo)
{
    const ClosedPort closed;
    const ConsoleProbe::Result result = Tried(OnLoopback(closed.Port()));
    EXPECT_FALSE(result.ConsoleAnswered());
    EXPECT_EQ(result.connect.outcome, ConnectResult::Outcome::Refused);
}

TEST(ConsoleProbe, EndingATryUnderWayCallsNothing)
{
    std::atomic<bool> asked{false};
    ScriptedConsole silent([&asked](const Bytes&) {
        asked = true;
        return Bytes{};
    });
    std::atomic<bool> called{false};
    {
        // A wait that only the end of the probe can cut short.
        const ConsoleProbe probe(OnLoopback(silent.Port()), {.receiveTimeout = std::chrono::minutes(5)},
                                 [&called](const ConsoleProbe::Result&) { called = true; });
        while (!asked)
            std::this_thread::yield();
    }
    EXPECT_FALSE(called);
}

} // namespace
