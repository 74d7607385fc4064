#pragma once

#include <chrono>
#include <functional>
#include <thread>

class StationLink;

// Asks for consoles while none is chosen (see DiscoveryCadence), one tick a
// second. Runs from construction until destruction, which stops and joins it.
class DiscoverySender {
public:
    DiscoverySender(StationLink& link, std::function<bool()> sendDiscovery,
                    std::chrono::milliseconds tick = std::chrono::seconds(1));
    DiscoverySender(const DiscoverySender&) = delete;
    DiscoverySender& operator=(const DiscoverySender&) = delete;

private:
    std::jthread m_thread;
};
