#include "tools/simulator/ConsoleSimulator.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <numeric>
#include <ostream>

namespace {

struct DiscoveryCase {
    QHostAddress bound;
    QHostAddress askedAt;
};

void PrintTo(const DiscoveryCase& c, std::ostream* out)
{
    *out << "asked at " << c.askedAt.toString().toStdString();
}

class ConsoleDiscovery : public testing::TestWithParam<DiscoveryCase> { };

TEST_P(ConsoleDiscovery, AnswersTheRequestWithItsNameAtOffset17)
{
    ConsoleSimulator console({.tcpPort = 0, .discoveryPort = 0, .discoveryAddress = GetParam().bound});
    console.SetName(QStringLiteral("Garden"));
    ASSERT_TRUE(console.Start());

    QUdpSocket asker;
    ASSERT_TRUE(asker.bind(QHostAddress::LocalHost, 0));
    const QByteArray notARequest("\xFF\xFF\x12\x00\x04\x17", 6);
    const QByteArray request("\xFF\xFF\x12\x00\x04\x16", 6);
    asker.writeDatagram(notARequest, GetParam().askedAt, console.DiscoveryPort());
    asker.writeDatagram(request, GetParam().askedAt, console.DiscoveryPort());
    ASSERT_TRUE(asker.waitForReadyRead(10'000));

    const QByteArray reply = asker.receiveDatagram().data();
    ASSERT_EQ(reply.size(), 18 + 6 + 1);
    EXPECT_EQ(reply.left(3), QByteArray("\xFF\xFF\x12", 3));
    EXPECT_EQ((static_cast<std::uint8_t>(reply[3]) << 8) + static_cast<std::uint8_t>(reply[4]), reply.size() - 2);
    EXPECT_EQ(reply[17], 6);
    EXPECT_EQ(reply.mid(18, 6), "Garden");
    EXPECT_EQ((static_cast<std::uint8_t>(reply[15]) << 8) + static_cast<std::uint8_t>(reply[16]), console.TcpPort());
    EXPECT_EQ(static_cast<std::uint8_t>(reply.back()),
              static_cast<std::uint8_t>(std::accumulate(reply.begin() + 2, reply.end() - 1, 0)));
    EXPECT_EQ(console.DiscoveryCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Loopback, ConsoleDiscovery,
                         testing::Values(DiscoveryCase{QHostAddress::LocalHost, QHostAddress::LocalHost},
                                         DiscoveryCase{QHostAddress::AnyIPv4,
                                                       QHostAddress(QStringLiteral("127.255.255.255"))}));

} // namespace
