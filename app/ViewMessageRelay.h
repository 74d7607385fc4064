#pragma once

#include "link/ViewMessages.h"
#include "station/HistoryDownloadState.h"

#include <QObject>

class UiThreadCall;

// Turns what the link's threads report into signals on the user-interface
// thread. The reporting thread waits until the connected slots have run;
// once the user-interface calls are closed it no longer waits.
class ViewMessageRelay : public QObject, public ViewMessages {
    Q_OBJECT

public:
    explicit ViewMessageRelay(UiThreadCall& uiThread, QObject* parent = nullptr);

    void DeviceConnected(const QString& name) override;
    void NoConsoleChosen() override;
    void DownloadProgress(const HistoryDownloadState& state) override;
    void ResetDatabase() override;
    void MemoryCleared() override;
    void PollCounters(int pollCount, int pollFailCount, int pollTick) override;
    void DownloadFailed() override;
    void Repaint() override;

Q_SIGNALS:
    void deviceConnected(const QString& name);
    void noConsoleChosen();
    void downloadProgress(const HistoryDownloadState& state);
    void resetDatabase();
    void memoryCleared();
    void pollCounters(int pollCount, int pollFailCount, int pollTick);
    void downloadFailed();
    void repaint();

private:
    UiThreadCall& m_uiThread;
};
