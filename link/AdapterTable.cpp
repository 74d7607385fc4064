#include "link/AdapterTable.h"

#include <QNetworkInterface>

std::uint32_t DirectedBroadcast(std::uint32_t address, std::uint32_t netmask)
{
    return ~netmask | (address & netmask);
}

AdapterTable BuildAdapterTable(const QList<QNetworkAddressEntry>& entries)
{
    AdapterTable table;
    for (const QNetworkAddressEntry& entry : entries) {
        const QHostAddress address = entry.ip();
        if (address.protocol() != QAbstractSocket::IPv4Protocol || address.toIPv4Address() == 0)
            continue;
        table.AdapterAddresses.append(address.toString());
        if (table.BroadcastAddresses.size() < AdapterTable::kMaxBroadcasts)
            table.BroadcastAddresses.push_back(
                DirectedBroadcast(address.toIPv4Address(), entry.netmask().toIPv4Address()));
    }
    return table;
}

AdapterTable LocalAdapterTable()
{
    QList<QNetworkAddressEntry> entries;
    for (const QNetworkInterface& networkInterface : QNetworkInterface::allInterfaces())
        entries.append(networkInterface.addressEntries());
    return BuildAdapterTable(entries);
}
