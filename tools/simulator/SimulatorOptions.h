#pragma once

#include <QHostAddress>

#include <cstdint>

// Where the simulated console listens (TCP on `address`) and whether it runs its demo weather.
struct SimulatorOptions {
    QHostAddress address = QHostAddress::LocalHost;
    quint16 tcpPort = 45000;       // 0: an ephemeral port (tests)
    quint16 discoveryPort = 46000; // 0: an ephemeral port (tests)
    // AnyIPv4 hears loopback broadcasts (127.255.255.255) too; replies still go to loopback senders only.
    QHostAddress discoveryAddress = QHostAddress::LocalHost;
    bool demo = false; // slowly changing weather, history recorded at the console's interval
    std::uint32_t demoSeed = 20240611;
};
