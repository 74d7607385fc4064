#include "LinkToSimulatedConsole.h"

#include "link/LinkWatchdog.h"

#include <array>
#include <future>

namespace {

using Bytes = std::vector<std::uint8_t>;
using LinkExchange = LinkToSimulatedConsole;

Bytes BytesOf(std::span<const std::uint8_t> bytes)
{
    return {bytes.begin(), bytes.end()};
}

TEST_F(LinkExchange, ConnectingMakesTheChosenConsoleTheConfiguredOne)
{
    link = std::make_unique<StationLink>(LinkOptions{.consolePort = console.TcpPort()});
    link->Directory().SetConfiguredName(QStringLiteral("Old"));
    link->Directory().StationHeard(QStringLiteral("Garden"), QStringLiteral("127.0.0.1"));
    link->SelectStation(QStringLiteral("Garden"));
    ASSERT_TRUE(link->ConnectStation());
    EXPECT_FALSE(link->Connection().Disconnected());
    EXPECT_TRUE(link->Connection().HasSocket());
    EXPECT_EQ(link->Directory().ConfiguredName(), QStringLiteral("Garden"));
}

TEST_F(LinkExchange, AnswerInPiecesIsReadWhole)
{
    Connect();
    console.InjectFault({.kind = Fault::Kind::Pieces, .splitAt = {1, 4, 7, 60}});
    std::array<std::uint8_t, 128> block{};
    ASSERT_TRUE(link->Connection().ReadMemory(0x0080, block));
    EXPECT_EQ(BytesOf(block), console.ReadMemory(0x0080, 128));
    FrameBytes items;
    EXPECT_TRUE(link->Connection().SendShortCommand(0x04, items));
    EXPECT_EQ(items.Size(), 74U);
    EXPECT_EQ(link->Connection().ConsecutiveFailures(), 0);
}

TEST_F(LinkExchange, WrongEchoFailsThatExchangeOnly)
{
    Connect();
    console.InjectFault({.kind = Fault::Kind::WrongCommand, .command = 0x05, .times = 1});
    FrameBytes items;
    EXPECT_FALSE(link->Connection().SendShortCommand(0x05, items));
    EXPECT_EQ(link->Connection().ConsecutiveFailures(), 0); // the console did answer
    EXPECT_TRUE(link->Connection().SendShortCommand(0x05, items));
}

TEST_F(LinkExchange, AddressEchoedLowByteFirstIsRejectedUnlessSymmetric)
{
    Connect();
    console.InjectFault({.kind = Fault::Kind::AddressLowByteFirst, .command = 0x02});
    std::array<std::uint8_t, 128> block{};
    EXPECT_FALSE(link->Connection().ReadMemory(0x0080, block));
    EXPECT_TRUE(link->Connection().ReadMemory(0x0000, block));
}

TEST_F(LinkExchange, AnswerShorterThanItsLengthFailsAndKeepsTheDestination)
{
    Connect(kSilentTimeout);
    console.InjectFault({.kind = Fault::Kind::LongerDeclaredLength, .command = 0x02});
    std::array<std::uint8_t, 128> block{};
    block.fill(0xA5);
    EXPECT_FALSE(link->Connection().ReadMemory(0x0000, block));
    EXPECT_EQ(BytesOf(block), Bytes(128, 0xA5));
    EXPECT_EQ(link->Connection().ConsecutiveFailures(), 1);
}

TEST_F(LinkExchange, SilentConsoleIsDroppedAfterThreeTimeouts)
{
    Connect(kSilentTimeout);
    link->Directory().StationHeard(QStringLiteral("Garden"), QStringLiteral("127.0.0.1"));
    link->SelectStation(QStringLiteral("Garden"));
    console.InjectFault({.kind = Fault::Kind::Silence});
    FrameBytes items;
    for (int failures = 1; failures <= 3; ++failures) {
        EXPECT_FALSE(link->Connection().SendShortCommand(0x04, items));
        EXPECT_EQ(link->Connection().ConsecutiveFailures(), failures);
        EXPECT_EQ(link->DropFailingConnection(), failures == 3);
    }
    EXPECT_TRUE(link->Directory().CurrentAddress().isEmpty());
    EXPECT_TRUE(link->Directory().CurrentName().isEmpty());
    EXPECT_TRUE(link->Directory().Stations().empty());
    EXPECT_TRUE(link->Connection().Disconnected());
    EXPECT_FALSE(link->Connection().HasSocket());
    EXPECT_EQ(link->Connection().ConsecutiveFailures(), 0);
}

TEST_F(LinkExchange, WatchdogThreadDropsTheFailingConnection)
{
    Connect(kSilentTimeout);
    link->Directory().StationHeard(QStringLiteral("Garden"), QStringLiteral("127.0.0.1"));
    console.InjectFault({.kind = Fault::Kind::Silence});
    const LinkWatchdog watchdog(*link, std::chrono::milliseconds(5));
    FrameBytes items;
    for (int exchange = 0; exchange < 3; ++exchange)
        EXPECT_FALSE(link->Connection().SendShortCommand(0x04, items));
    EXPECT_TRUE(Eventually([&] { return !link->Connection().HasSocket(); }));
    EXPECT_TRUE(link->Directory().CurrentAddress().isEmpty());
    EXPECT_TRUE(link->Directory().Stations().empty());
}

TEST_F(LinkExchange, GoodAnswerResetsTheFailureCount)
{
    Connect(kRetryTimeout);
    console.InjectFault({.kind = Fault::Kind::Silence, .times = 2});
    FrameBytes items;
    EXPECT_FALSE(link->Connection().SendShortCommand(0x04, items));
    EXPECT_FALSE(link->Connection().SendShortCommand(0x04, items));
    EXPECT_EQ(link->Connection().ConsecutiveFailures(), 2);
    EXPECT_TRUE(link->Connection().SendShortCommand(0x04, items));
    EXPECT_EQ(link->Connection().ConsecutiveFailures(), 0);
}

TEST_F(LinkExchange, SendErrorAndFailedReceiveCountTwo)
{
    Connect(kSilentTimeout);
    console.InjectFault({.kind = Fault::Kind::CloseConnection, .times = 1});
    FrameBytes items;
    // The console hangs up; the next request then gets the connection reset.
    EXPECT_FALSE(link->Connection().SendShortCommand(0x04, items));
    EXPECT_FALSE(link->Connection().SendShortCommand(0x04, items));
    const int before = link->Connection().ConsecutiveFailures();
    // Now the send fails as well, and the exchange still waits for an answer: two failures.
    EXPECT_FALSE(link->Connection().SendShortCommand(0x04, items));
    EXPECT_EQ(link->Connection().ConsecutiveFailures(), before + 2);
}

TEST_F(LinkExchange, CloseFromAnotherThreadEndsThePendingExchangeCleanly)
{
    Connect(std::chrono::seconds(30)); // a close that did not wake the receive would show as a long test
    console.InjectFault({.kind = Fault::Kind::Silence});
    auto pending = std::async(std::launch::async, [this] {
        std::array<std::uint8_t, 128> block{};
        return link->Connection().ReadMemory(0x0000, block);
    });
    ASSERT_TRUE(Eventually([&] { return console.ExchangeCount(0x02) == 1; }));
    link->Connection().CloseConnection();
    EXPECT_FALSE(pending.get());
    EXPECT_EQ(link->Connection().ConsecutiveFailures(), 0); // closing is not the console's failure
    EXPECT_TRUE(link->Connection().Disconnected());
    FrameBytes items;
    EXPECT_FALSE(link->Connection().SendShortCommand(0x04, items));
}

TEST_F(LinkExchange, SelectingTheConfiguredConsoleKeepsTheConnectionAnotherDropsIt)
{
    Connect();
    link->Directory().StationHeard(QStringLiteral("Garden"), QStringLiteral("127.0.0.1"));
    link->Directory().StationHeard(QStringLiteral("Shed"), QStringLiteral("127.0.0.2"));
    link->SelectStation(QStringLiteral("Garden"));
    ASSERT_TRUE(link->ConnectStation());
    ASSERT_EQ(link->Directory().ConfiguredName(), QStringLiteral("Garden"));

    link->SelectStation(QStringLiteral("Garden"));
    EXPECT_TRUE(link->Connection().HasSocket());

    link->SelectStation(QStringLiteral("Shed"));
    EXPECT_FALSE(link->Connection().HasSocket());
    EXPECT_TRUE(link->Connection().Disconnected());
    EXPECT_EQ(link->Directory().CurrentAddress(), QStringLiteral("127.0.0.2"));
    EXPECT_EQ(link->Directory().CurrentName(), QStringLiteral("Shed"));
}

} // namespace
