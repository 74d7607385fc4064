#include "link/DiscoverySender.h"

#include "link/DiscoveryCadence.h"
#include "link/StationLink.h"
#include "link/StoppableSleep.h"

DiscoverySender::DiscoverySender(StationLink& link, std::function<bool()> sendDiscovery, std::chrono::milliseconds tick)
    : m_thread([&link, send = std::move(sendDiscovery), tick](const std::stop_token& stop) {
        DiscoveryCadence cadence;
        do {
            const bool due = cadence.Tick(!link.DiscoveryNeeded());
            if (link.Directory().TakeSearchRequest() || due)
                send();
        } while (SleepUnlessStopped(stop, tick));
    })
{
}
