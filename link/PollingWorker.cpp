#include "link/PollingWorker.h"

#include "link/ConsoleBusyLock.h"
#include "link/PollingSteps.h"
#include "link/StationLink.h"
#include "link/StoppableSleep.h"
#include "link/ViewMessages.h"

#include <algorithm>

PollingWorker::PollingWorker(StationLink& link, PollingSteps& steps, ViewMessages& view, PollingOptions options)
    : m_link(link)
    , m_steps(steps)
    , m_view(view)
    , m_options(options)
{
}

PollingWorker::~PollingWorker()
{
    Stop();
}

void PollingWorker::Start()
{
    std::lock_guard lock(m_threadMutex);
    if (m_thread.joinable() || m_stopped)
        return;
    m_thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
}

void PollingWorker::RequestStop()
{
    std::lock_guard lock(m_threadMutex);
    m_stopped = true;
    m_thread.request_stop();
}

void PollingWorker::Stop()
{
    std::lock_guard lock(m_threadMutex);
    m_stopped = true;
    m_thread.request_stop();
    if (m_thread.joinable())
        m_thread.join();
}

void PollingWorker::Run(const std::stop_token& stop)
{
    m_pollTick = kLiveReadPeriod; // the first connected tick reads live values
    m_lastLiveOk = true;
    while (!stop.stop_requested()) {
        const TickEnd end = Tick(stop);
        if (!WaitAfter(end, stop))
            return;
        if (end != TickEnd::Sleep)
            FinishTick();
    }
}

bool PollingWorker::WaitAfter(TickEnd end, const std::stop_token& stop)
{
    switch (end) {
    case TickEnd::Connected: return !stop.stop_requested();
    case TickEnd::AwaitConsole: return m_link.Directory().WaitForChoice(stop, m_options.tick);
    case TickEnd::Sleep:
    case TickEnd::SleepAndFinish: break;
    }
    return SleepUnlessStopped(stop, m_options.tick);
}

PollingWorker::TickEnd PollingWorker::Tick(const std::stop_token& stop)
{
    // A job's request is taken here rather than written into the tick
    // counter by the job, so that the increment below cannot undo it.
    if (m_liveReadRequested.exchange(false))
        m_pollTick = kLiveReadPeriod;

    if (m_link.Directory().CurrentAddress().isEmpty()) {
        m_view.NoConsoleChosen();
        return TickEnd::AwaitConsole;
    }
    if (m_link.Connection().Disconnected()) {
        if (!m_link.ConnectStation())
            return TickEnd::SleepAndFinish;
        m_view.DeviceConnected(m_link.Directory().CurrentName());
        return TickEnd::Connected;
    }

    m_view.PollCounters(m_pollCount, m_pollFailCount, m_pollTick);

    const int tick = m_pollTick;
    if (tick >= kLiveReadPeriod && tick % kLiveReadPeriod == 0) {
        if (LiveRead(stop)) {
            m_lastLiveOk = true;
            // The values just read are shown now, not a tick later.
            m_view.Repaint();
        } else if (m_lastLiveOk) {
            // One retry on the next tick.
            m_lastLiveOk = false;
            m_pollTick = kLiveReadPeriod;
            return TickEnd::Sleep;
        } else {
            // Counted, and left to the next slot of the cycle.
            ++m_pollFailCount;
            ++m_pollTick;
            return TickEnd::Sleep;
        }
    }

    if (m_pollTick > kDownloadAfter) {
        if (!DownloadDue()) {
            m_pollTick = 1; // the cycle ends as after a download
            return TickEnd::SleepAndFinish;
        }
        const bool downloaded = Download(stop);
        DownloadEnded(downloaded);
        m_pollTick = 0;
        if (!downloaded) {
            ++m_pollFailCount;
            m_view.DownloadFailed();
            return TickEnd::Sleep;
        }
    }

    ++m_pollTick;
    return TickEnd::SleepAndFinish;
}

bool PollingWorker::LiveRead(const std::stop_token& stop)
{
    const ConsoleBusyLock busy(m_link, m_options.busyPoll, stop);
    if (!busy.Owns())
        return false;
    // Every exchange sequence started counts, up to the first that fails.
    const auto counted = [this](bool (PollingSteps::*step)()) {
        ++m_pollCount;
        return (m_steps.*step)();
    };
    return counted(&PollingSteps::ReadCurrent) && counted(&PollingSteps::RefreshRecordSets)
        && counted(&PollingSteps::ReadStationSettings);
}

bool PollingWorker::Download(const std::stop_token& stop)
{
    const ConsoleBusyLock busy(m_link, m_options.busyPoll, stop);
    if (!busy.Owns())
        return false;
    ++m_pollCount;
    return m_steps.DownloadHistory(stop);
}

bool PollingWorker::DownloadDue()
{
    if (m_cyclesToWait == 0)
        return true;
    --m_cyclesToWait;
    return false;
}

void PollingWorker::DownloadEnded(bool downloaded)
{
    // A store that keeps failing (a full disk) is not hammered every minute,
    // and comes back by itself once it works again.
    m_downloadWait = downloaded ? 0 : std::clamp(m_downloadWait * 2, 1, kLongestDownloadWait);
    m_cyclesToWait = downloaded ? 0 : m_downloadWait - 1;
}

void PollingWorker::FinishTick()
{
    if (m_databaseResetPending.exchange(false))
        m_view.ResetDatabase();
    m_view.Repaint();
}
