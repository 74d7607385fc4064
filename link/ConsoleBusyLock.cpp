#include "link/ConsoleBusyLock.h"

#include "link/StationLink.h"
#include "link/StoppableSleep.h"

ConsoleBusyLock::ConsoleBusyLock(StationLink& link, std::chrono::milliseconds poll, const std::stop_token& stop)
    : m_link(link)
{
    while (!stop.stop_requested()) {
        if (m_link.Connection().TryTakeConsoleBusy()) {
            m_owns = true;
            return;
        }
        SleepUnlessStopped(stop, poll);
    }
}

ConsoleBusyLock::~ConsoleBusyLock()
{
    if (m_owns)
        m_link.Connection().ReleaseConsoleBusy();
}
