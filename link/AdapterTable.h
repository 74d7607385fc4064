#pragma once

#include <QList>
#include <QNetworkAddressEntry>
#include <QStringList>

#include <cstdint>
#include <vector>

// The local IPv4 addresses discovery can ask from, and the directed broadcast
// address of each (the first twenty only).
struct AdapterTable {
    static constexpr std::size_t kMaxBroadcasts = 20;

    QStringList AdapterAddresses;                  // dotted text, in the order the system reports them
    std::vector<std::uint32_t> BroadcastAddresses; // host byte order; entry k belongs to address k
};

// Broadcast of an address within its netmask: the host bits all set.
std::uint32_t DirectedBroadcast(std::uint32_t address, std::uint32_t netmask);

// The table of the given address entries (IPv6 entries and 0.0.0.0 are skipped).
AdapterTable BuildAdapterTable(const QList<QNetworkAddressEntry>& entries);

// The table of this machine's interfaces, loopback included.
AdapterTable LocalAdapterTable();
