#include "link/StationLink.h"

StationLink::StationLink(LinkOptions options) : m_options(options), m_connection(options)
{
}

ConnectResult StationLink::ConnectStation()
{
    const StationDirectory::Choice chosen = m_directory.Chosen();
    ConnectResult result = m_connection.Connect(chosen.address, chosen.port != 0 ? chosen.port : m_options.consolePort);
    if (result)
        m_directory.ConfirmConnected(chosen.name);
    return result;
}

void StationLink::SelectStation(const QString& name)
{
    // The directory changes first, so that a worker that finds the connection
    // closed already connects to the new console.
    if (m_directory.SelectStation(name))
        m_connection.CloseConnection();
}

void StationLink::ChooseAddress(const ConsoleAddress& address)
{
    if (m_directory.ChooseAddress(address))
        m_connection.CloseConnection();
}

bool StationLink::DiscoveryNeeded() const
{
    return m_directory.CurrentAddress().isEmpty() || (m_directory.GivenAddress() && m_connection.Disconnected());
}

bool StationLink::DropFailingConnection()
{
    if (m_connection.ConsecutiveFailures() < kFailureLimit)
        return false;
    m_directory.ForgetStations();
    m_connection.CloseFailingConnection();
    return true;
}
