#include "link/LinkWatchdog.h"

#include "link/StationLink.h"
#include "link/StoppableSleep.h"

LinkWatchdog::LinkWatchdog(StationLink& link, std::chrono::milliseconds interval)
    : m_thread([&link, interval](const std::stop_token& stop) {
        while (SleepUnlessStopped(stop, interval))
            link.DropFailingConnection();
    })
{
}
