#include "service/LinkStateLog.h"

#include "link/StationLink.h"
#include "service/ServiceLog.h"
#include "service/ServiceStatus.h"

LinkStateLog::LinkStateLog(const StationLink& link, ServiceLog& log, ServiceStatus& status,
                           std::chrono::milliseconds period, std::chrono::milliseconds searchTime)
    : m_link(link)
    , m_log(log)
    , m_status(status)
    , m_searchTime(searchTime)
{
    m_timer.setInterval(period);
    connect(&m_timer, &QTimer::timeout, this, &LinkStateLog::Check);
}

void LinkStateLog::Start()
{
    m_searchStarted = std::chrono::steady_clock::now();
    m_timer.start();
}

namespace {

// "192.168.1.20:45000", as --console takes it; empty while none is chosen.
QString AddressText(const StationLink& link)
{
    const StationDirectory::Choice chosen = link.Directory().Chosen();
    if (chosen.address.isEmpty())
        return {};
    return ConsoleAddress{chosen.address, chosen.port != 0 ? chosen.port : link.Options().consolePort}.Text();
}

} // namespace

void LinkStateLog::ConsoleChanged()
{
    m_state = State::Searching;
    m_searchStarted = std::chrono::steady_clock::now();
}

void LinkStateLog::Check()
{
    const bool connected = !m_link.Connection().Disconnected();
    const QString address = AddressText(m_link);
    if (connected && m_state != State::Connected) {
        const QString name = m_link.Directory().CurrentName();
        m_log.Write(LogLevel::Info, "link",
                    name.isEmpty() // a console reached by its address before discovery heard its name
                        ? QStringLiteral("connected to the console at %1").arg(address)
                        : QStringLiteral("connected to the console %1 at %2").arg(name, address));
        m_status.Connected(name, address);
        m_state = State::Connected;
        return;
    }
    if (connected)
        return;
    if (m_state == State::Connected) {
        m_log.Write(LogLevel::Warning, "link",
                    QStringLiteral("the console stopped answering; the service keeps looking for it and "
                                   "reconnects when it answers"));
        m_status.Disconnected();
        m_state = State::Lost;
        return;
    }
    if (m_state == State::Searching && std::chrono::steady_clock::now() - m_searchStarted >= m_searchTime) {
        m_log.Write(LogLevel::Warning, "link",
                    address.isEmpty()
                        ? QStringLiteral("no console answers on the network; the service keeps searching (give "
                                         "its address with --console HOST[:PORT] if it is on another network)")
                        : QStringLiteral("the console at %1 does not answer; the service keeps trying").arg(address));
        m_state = State::SearchToldOnce;
    }
}
