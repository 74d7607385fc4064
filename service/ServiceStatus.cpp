#include "service/ServiceStatus.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

ServiceStatus::ServiceStatus(const QString& dataDirectory) : m_owner(QThread::currentThread()), m_file(dataDirectory)
{
}

template <typename Change>
void ServiceStatus::Apply(Change&& change)
{
    {
        std::lock_guard lock(m_mutex);
        change(m_state);
    }
    if (QThread::currentThread() == m_owner) {
        WriteFile();
        return;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak = weak_from_this()] {
            if (const auto status = weak.lock())
                status->WriteFile();
        },
        Qt::QueuedConnection);
}

void ServiceStatus::WriteFile() const
{
    const ServiceState state = State();
    // A state that cannot be written only leaves skyrill-cli status behind.
    m_file.Write(state);
}

void ServiceStatus::Started()
{
    Apply([](ServiceState& state) {
        state = ServiceState{};
        state.pid = QCoreApplication::applicationPid();
        state.startedUtc = QDateTime::currentDateTimeUtc();
    });
}

void ServiceStatus::Connected(const QString& name, const QString& address)
{
    Apply([&](ServiceState& state) {
        state.consoleName = name;
        state.consoleAddress = address;
        state.connectedSinceUtc = QDateTime::currentDateTimeUtc();
    });
}

void ServiceStatus::Disconnected()
{
    Apply([](ServiceState& state) { state.connectedSinceUtc = {}; });
}

void ServiceStatus::OnLiveRead(const StationData&, const QDateTime& readAtUtc)
{
    Apply([&](ServiceState& state) { state.lastLiveReadUtc = readAtUtc; });
}

void ServiceStatus::Downloaded(const QDateTime& endedUtc, const QString& syncReport)
{
    Apply([&](ServiceState& state) {
        state.lastDownloadUtc = endedUtc;
        state.lastSyncReport = syncReport;
    });
}

void ServiceStatus::Stopped()
{
    Apply([](ServiceState& state) {
        state.pid = 0;
        state.connectedSinceUtc = {};
    });
}

ServiceState ServiceStatus::State() const
{
    std::lock_guard lock(m_mutex);
    return m_state;
}
