// Answers no well-behaved console gives, scripted byte for byte.
#include "ScriptedConsole.h"

#include "link/ConsoleReader.h"
#include "link/StationLink.h"
#include "station/StationData.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Bytes = ScriptedConsole::Bytes;

class ScriptedAnswers : public testing::Test {
protected:
    void Connect(ScriptedConsole::Script script)
    {
        console = std::make_unique<ScriptedConsole>(std::move(script));
        link = std::make_unique<StationLink>(LinkOptions{.consolePort = console->Port()});
        link->Directory().SetCurrentAddress(QStringLiteral("127.0.0.1"));
        ASSERT_TRUE(link->ConnectStation());
    }

    static Bytes ItemsOf(const FrameBytes& items) { return {items.Bytes().begin(), items.Bytes().end()}; }

    std::unique_ptr<ScriptedConsole> console;
    std::unique_ptr<StationLink> link;
};

TEST_F(ScriptedAnswers, AnAnswerBeyondTheOneAskedForIsNeitherReadNorTakenForTheNext)
{
    // The answer to 0x04 comes with a second, stale one in the same write.
    Connect([](const Bytes& request) {
        if (request[5] == 0x05)
            return ScriptedConsole::Answer({0x05, 0x01, 0x00, 0xFA});
        Bytes answer = ScriptedConsole::Answer({0x04, 0x01, 0x00, 0xDC});
        const Bytes stale = ScriptedConsole::Answer({0x04, 0x02, 0x00, 0x64});
        answer.insert(answer.end(), stale.begin(), stale.end());
        return answer;
    });
    FrameBytes items;
    ASSERT_TRUE(link->Connection().SendShortCommand(0x04, items));
    EXPECT_EQ(ItemsOf(items), (Bytes{0x01, 0x00, 0xDC}));
    ASSERT_TRUE(link->Connection().SendShortCommand(0x05, items));
    EXPECT_EQ(ItemsOf(items), (Bytes{0x01, 0x00, 0xFA}));
}

TEST_F(ScriptedAnswers, ALengthByteBelowTheShortestFrameFailsWithoutCountingTheLinkAsDead)
{
    Connect([](const Bytes&) { return Bytes{0xFF, 0xFF, 0x0B, 0x00, 0x05, 0x04, 0x04}; });
    FrameBytes items;
    EXPECT_FALSE(link->Connection().SendShortCommand(0x04, items));
    EXPECT_EQ(link->Connection().ConsecutiveFailures(), 0);
}

TEST_F(ScriptedAnswers, AnUnknownItemCodeFailsReadCurrentAndLeavesCurrentAlone)
{
    // Indoor temperature 22.0, then item code 24, which no console sends.
    Connect([](const Bytes&) { return ScriptedConsole::Answer({0x04, 0x01, 0x00, 0xDC, 0x18, 0x00, 0x00}); });
    ConsoleReader reader(*link, {.read = std::chrono::milliseconds(1)});
    StationData block;
    EXPECT_FALSE(reader.ReadCurrent(block));
    EXPECT_EQ(block.Current.InTemp, kNoValue);
    EXPECT_EQ(block.LiveRelPressure, 0.0F);
}

} // namespace
