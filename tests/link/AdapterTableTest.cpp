#include "link/AdapterTable.h"

#include <QHostAddress>

#include <gtest/gtest.h>

namespace {

QNetworkAddressEntry Entry(const char* address, const char* netmask)
{
    QNetworkAddressEntry entry;
    entry.setIp(QHostAddress(QString::fromLatin1(address)));
    entry.setNetmask(QHostAddress(QString::fromLatin1(netmask)));
    return entry;
}

std::uint32_t Ipv4(const char* text)
{
    return QHostAddress(QString::fromLatin1(text)).toIPv4Address();
}

TEST(AdapterTable, BroadcastOfEachAddressFromItsNetmask)
{
    const AdapterTable table = BuildAdapterTable(
        {Entry("192.168.1.10", "255.255.255.0"), Entry("0.0.0.0", "0.0.0.0"), Entry("fe80::1", "ffff:ffff:ffff:ffff::"),
         Entry("127.0.0.1", "255.0.0.0"), Entry("10.20.30.40", "255.255.240.0")});
    EXPECT_EQ(table.AdapterAddresses, (QStringList{"192.168.1.10", "127.0.0.1", "10.20.30.40"}));
    EXPECT_EQ(table.BroadcastAddresses,
              (std::vector<std::uint32_t>{Ipv4("192.168.1.255"), Ipv4("127.255.255.255"), Ipv4("10.20.31.255")}));
}

TEST(AdapterTable, OnlyTheFirstTwentyAddressesGetABroadcast)
{
    QList<QNetworkAddressEntry> entries;
    for (int host = 1; host <= 25; ++host)
        entries.append(Entry(QStringLiteral("10.0.%1.1").arg(host).toLatin1().constData(), "255.255.255.0"));
    const AdapterTable table = BuildAdapterTable(entries);
    EXPECT_EQ(table.AdapterAddresses.size(), 25);
    ASSERT_EQ(table.BroadcastAddresses.size(), 20U);
    EXPECT_EQ(table.BroadcastAddresses.back(), Ipv4("10.0.20.255"));
}

TEST(AdapterTable, LocalTableIncludesLoopback)
{
    const AdapterTable table = LocalAdapterTable();
    const auto loopback = table.AdapterAddresses.indexOf(QStringLiteral("127.0.0.1"));
    ASSERT_GE(loopback, 0);
    if (loopback < static_cast<qsizetype>(AdapterTable::kMaxBroadcasts)) {
        EXPECT_EQ(table.BroadcastAddresses[static_cast<std::size_t>(loopback)], Ipv4("127.255.255.255"));
    }
}

} // namespace
