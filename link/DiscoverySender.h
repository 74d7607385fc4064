#pragma once

#include <chrono>
#include <functional>
#include <thread>

class StationLink;

// Asks for consoles while the link needs them (StationLink::DiscoveryNeeded,
// at the pace of DiscoveryCadence), and at the next tick after a search
// request, one tick a second. Runs from construction until destruction, which
// stops and joins it.
class DiscoverySender {
public:
    DiscoverySender(StationLink& link, std::function<bool()> sendDiscovery,
                    std::chrono::milliseconds tick = std::chrono::seconds(1));
    DiscoverySender(const DiscoverySender&) = delete;
    DiscoverySender& operator=(const DiscoverySender&) = delete;

private:
    std::jthread m_thread;
};
