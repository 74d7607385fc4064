#pragma once

#include <QString>

struct HistoryDownloadState;

// What the link's threads tell the main window. Each call returns once the
// window has handled it; at shutdown it returns at once, so that a thread
// being stopped never waits for a window that is going away.
class ViewMessages {
public:
    virtual ~ViewMessages() = default;

    // A console connected: its name goes to the status bar.
    virtual void DeviceConnected(const QString& name) = 0;
    // No console chosen: the status bar is cleared (sent every tick meanwhile).
    virtual void NoConsoleChosen() = 0;
    // Progress of the history download, and its end.
    virtual void DownloadProgress(const HistoryDownloadState& state) = 0;
    // The user asked to clear the database; the worker is between ticks.
    virtual void ResetDatabase() = 0;
    // The console's history memory was cleared.
    virtual void MemoryCleared() = 0;
    // The worker's counters, every connected tick.
    virtual void PollCounters(int pollCount, int pollFailCount, int pollTick) = 0;
    // A history download stopped early.
    virtual void DownloadFailed() = 0;
    // The document's station data may have changed: repaint the dashboard.
    virtual void Repaint() = 0;
};
