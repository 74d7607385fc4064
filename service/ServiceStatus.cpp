#include "service/ServiceStatus.h"

#include <QCoreApplication>

ServiceStatus::ServiceStatus(const QString& dataDirectory) : m_file(dataDirectory)
{
}

template <typename Change>
void ServiceStatus::Apply(Change&& change)
{
    std::lock_guard lock(m_mutex);
    change(m_state);
    // A state that cannot be written leaves only skyrill-cli status behind; Qt's log says why.
    m_file.Write(m_state);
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

void ServiceStatus::LiveRead(const QDateTime& readAtUtc)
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
