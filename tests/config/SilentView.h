#pragma once

#include "link/ViewMessages.h"

// The main window, as far as the jobs of a dialog test are concerned: nobody looks.
class SilentView : public ViewMessages {
public:
    void DeviceConnected(const QString&) override {}
    void NoConsoleChosen() override {}
    void DownloadProgress(const HistoryDownloadState&) override {}
    void ResetDatabase() override {}
    void MemoryCleared() override {}
    void PollCounters(int, int, int) override {}
    void DownloadFailed() override {}
    void Repaint() override {}
};
