#include "RawConsoleClient.h"

#include "tools/simulator/ConsoleSimulator.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace std::chrono_literals;

class ConsoleFaults : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(started && client.IsConnected()); }

    ConsoleSimulator console{{.tcpPort = 0, .discoveryPort = 0}};
    bool started = console.Start();
    RawConsoleClient client{console.TcpPort()};
};

TEST_F(ConsoleFaults, AnswerInPiecesArrivesWhole)
{
    const auto whole = client.Exchange(ShortCommand(0x04));
    ASSERT_TRUE(whole);
    console.InjectFault({.kind = Fault::Kind::Pieces, .times = 1, .splitAt = {3, 40}, .pause = 20ms});
    EXPECT_EQ(client.Exchange(ShortCommand(0x04)), whole);
    EXPECT_EQ(client.Exchange(ShortCommand(0x04)), whole);
}

TEST_F(ConsoleFaults, ALateAnswerIsTheSameAnswerAfterThePause)
{
    const auto whole = client.Exchange(ShortCommand(0x04));
    ASSERT_TRUE(whole);
    console.InjectFault({.kind = Fault::Kind::Late, .times = 1, .pause = 30ms});
    const auto sent = std::chrono::steady_clock::now();
    EXPECT_EQ(client.Exchange(ShortCommand(0x04)), whole);
    EXPECT_GE(std::chrono::steady_clock::now() - sent, 30ms);
}

TEST_F(ConsoleFaults, SilenceSkipsOnlyTheExchangesItCovers)
{
    console.InjectFault({.kind = Fault::Kind::Silence, .command = 0x05, .after = 1, .times = 1});
    const auto first = client.Exchange(ShortCommand(0x05));
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)[5], 0x05);

    client.Send(ShortCommand(0x05)); // never answered
    const auto next = client.Exchange(ShortCommand(0x06));
    ASSERT_TRUE(next);
    EXPECT_EQ((*next)[5], 0x06);
    EXPECT_EQ(console.ExchangeCount(0x05), 2);
}

TEST_F(ConsoleFaults, ClosesTheConnectionInsteadOfAnswering)
{
    console.InjectFault({.kind = Fault::Kind::CloseConnection});
    client.Send(ShortCommand(0x04));
    EXPECT_TRUE(client.WaitForClose());
    EXPECT_EQ(console.ExchangeCount(0x04), 1);
}

struct WrongAnswerCase {
    Fault fault;
    Bytes request;
    qsizetype bytesSent;
    Bytes expectedStart;
};

void PrintTo(const WrongAnswerCase& c, std::ostream* out)
{
    *out << "fault kind " << static_cast<int>(c.fault.kind);
}

class ConsoleWrongAnswers : public ConsoleFaults, public testing::WithParamInterface<WrongAnswerCase> { };

TEST_P(ConsoleWrongAnswers, AnswerIsDisturbedAsAsked)
{
    console.InjectFault(GetParam().fault);
    client.Send(GetParam().request);
    const auto answer = client.ReceiveBytes(GetParam().bytesSent);
    ASSERT_TRUE(answer);
    EXPECT_EQ(Bytes(answer->begin(), answer->begin() + static_cast<qsizetype>(GetParam().expectedStart.size())),
              GetParam().expectedStart);
}

INSTANTIATE_TEST_SUITE_P(Faults, ConsoleWrongAnswers,
                         testing::Values(WrongAnswerCase{{.kind = Fault::Kind::WrongCommand},
                                                         ShortCommand(0x04),
                                                         82,
                                                         {0xFF, 0xFF, 0x0B, 0x00, 0x50, 0x05}},
                                         WrongAnswerCase{{.kind = Fault::Kind::AddressLowByteFirst},
                                                         ReadRequest(0x0280, 128),
                                                         139,
                                                         {0xFF, 0xFF, 0x0B, 0x00, 0x89, 0x02, 0x80, 0x02, 0x80}},
                                         WrongAnswerCase{{.kind = Fault::Kind::LongerDeclaredLength, .extraLength = 10},
                                                         ShortCommand(0x08),
                                                         46,
                                                         {0xFF, 0xFF, 0x0B, 0x00, 0x2C + 10, 0x08}}));

} // namespace
