#include "app/ViewMessageRelay.h"

#include "widgets/UiThreadCall.h"

ViewMessageRelay::ViewMessageRelay(UiThreadCall& uiThread, QObject* parent) : QObject(parent), m_uiThread(uiThread)
{
}

void ViewMessageRelay::DeviceConnected(const QString& name)
{
    m_uiThread.Run([this, name] { Q_EMIT deviceConnected(name); });
}

void ViewMessageRelay::NoConsoleChosen()
{
    m_uiThread.Run([this] { Q_EMIT noConsoleChosen(); });
}

void ViewMessageRelay::DownloadProgress(const HistoryDownloadState& state)
{
    m_uiThread.Run([this, state] { Q_EMIT downloadProgress(state); });
}

void ViewMessageRelay::ResetDatabase()
{
    m_uiThread.Run([this] { Q_EMIT resetDatabase(); });
}

void ViewMessageRelay::MemoryCleared()
{
    m_uiThread.Run([this] { Q_EMIT memoryCleared(); });
}

void ViewMessageRelay::PollCounters(int pollCount, int pollFailCount, int pollTick)
{
    m_uiThread.Run([=, this] { Q_EMIT pollCounters(pollCount, pollFailCount, pollTick); });
}

void ViewMessageRelay::DownloadFailed()
{
    m_uiThread.Run([this] { Q_EMIT downloadFailed(); });
}

void ViewMessageRelay::Repaint()
{
    m_uiThread.Run([this] { Q_EMIT repaint(); });
}
