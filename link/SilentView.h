#pragma once

#include "link/ViewMessages.h"

// The main window, as far as console jobs run without one are concerned (the
// command-line tool, tests of the dialogs): nothing is shown.
class SilentView : public ViewMessages {
public:
    void DeviceConnected(const QString&) override { }
    void NoConsoleChosen() override { }
    void DownloadProgress(const HistoryDownloadState&) override { }
    void ResetDatabase() override { }
    void MemoryCleared() override { }
    void PollCounters(int, int, int) override { }
    void DownloadFailed() override { }
    void Repaint() override { }
};
