#pragma once

#include "link/ViewMessages.h"

#include <atomic>

class ServiceLog;

// What the polling worker tells the window, as the service's log has it:
// a failed download once until one succeeds again, a cleared console memory.
// Connections are told by LinkStateLog, which also sees them end.
class ServiceView : public ViewMessages {
public:
    explicit ServiceView(ServiceLog& log) : m_log(log) { }

    // A download completed: the next failure is news again.
    void DownloadSucceeded() { m_downloadFailing = false; }

    void DeviceConnected(const QString&) override { }
    void NoConsoleChosen() override { }
    void DownloadProgress(const HistoryDownloadState&) override { }
    void ResetDatabase() override { }
    void MemoryCleared() override;
    void PollCounters(int, int, int) override { }
    void DownloadFailed() override;
    void Repaint() override { }

private:
    ServiceLog& m_log;
    std::atomic<bool> m_downloadFailing{false};
};
