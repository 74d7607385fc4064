#pragma once

#include "link/ViewMessages.h"

// The main window, as far as a console job run by the tool is concerned: there is none.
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
