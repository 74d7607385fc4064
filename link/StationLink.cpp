#include "link/StationLink.h"

#include "link/Frames.h"
#include "link/Responses.h"
#include "link/TcpConnection.h"

#include <QHostAddress>

#include <algorithm>
#include <cstdio>

namespace {

// Connect problems go to standard output, where a console build shows them.
void Diagnose(const char* format, int error)
{
    std::printf(format, error);
    std::fflush(stdout);
}

} // namespace

StationLink::StationLink(LinkOptions options) : m_options(options) {}

StationLink::~StationLink() { CloseConnection(); }

QString StationLink::CurrentAddress() const
{
    std::lock_guard lock(m_mutex);
    return m_currentAddress;
}

QString StationLink::CurrentName() const
{
    std::lock_guard lock(m_mutex);
    return m_currentName;
}

QString StationLink::ConfiguredName() const
{
    std::lock_guard lock(m_mutex);
    return m_configuredName;
}

std::map<QString, QString> StationLink::Stations() const
{
    std::lock_guard lock(m_mutex);
    return m_stations;
}

void StationLink::SetCurrentAddress(const QString& address)
{
    std::lock_guard lock(m_mutex);
    m_currentAddress = address;
}

void StationLink::SetConfiguredName(const QString& name)
{
    std::lock_guard lock(m_mutex);
    m_configuredName = name.left(kMaxNameLength);
}

void StationLink::StationHeard(const QString& name, const QString& address)
{
    std::lock_guard lock(m_mutex);
    if (m_stations.size() < kMaxStations)
        m_stations.try_emplace(name, address);
    // A console without a name is no console anybody configured.
    if (!name.isEmpty() && name == m_configuredName) {
        m_currentAddress = address;
        m_currentName = name;
    }
}

void StationLink::SelectStation(const QString& name)
{
    std::function<void(const QString&)> remember;
    {
        std::lock_guard lock(m_mutex);
        if (!m_configuredName.isEmpty() && m_configuredName != name) {
            CloseConnectionLocked();
            m_currentAddress.clear();
        }
        m_currentName = name;
        if (const auto station = m_stations.find(name); station != m_stations.end())
            m_currentAddress = station->second;
        remember = m_rememberStation;
    }
    if (remember)
        remember(name);
}

void StationLink::SetRememberStation(std::function<void(const QString& name)> remember)
{
    std::lock_guard lock(m_mutex);
    m_rememberStation = std::move(remember);
}

void StationLink::EnumerateAdapters() { SetAdapterTable(LocalAdapterTable()); }

void StationLink::SetAdapterTable(AdapterTable table)
{
    std::lock_guard lock(m_mutex);
    m_adapters = std::move(table);
}

QStringList StationLink::AdapterAddresses() const
{
    std::lock_guard lock(m_mutex);
    return m_adapters.AdapterAddresses;
}

void StationLink::ChooseAdapter(const QString& bindAddress, int broadcastIndex)
{
    std::lock_guard lock(m_mutex);
    m_bindAddress = bindAddress;
    m_broadcastIndex = broadcastIndex;
}

QString StationLink::BindAddress() const
{
    std::lock_guard lock(m_mutex);
    return m_bindAddress;
}

int StationLink::BroadcastIndex() const
{
    std::lock_guard lock(m_mutex);
    return m_broadcastIndex;
}

std::optional<std::uint32_t> StationLink::DiscoveryDestination() const
{
    std::lock_guard lock(m_mutex);
    if (m_broadcastIndex < 0 || static_cast<std::size_t>(m_broadcastIndex) >= m_adapters.BroadcastAddresses.size())
        return std::nullopt;
    return m_adapters.BroadcastAddresses[static_cast<std::size_t>(m_broadcastIndex)];
}

bool StationLink::ConnectStation()
{
    std::uint64_t closeCount = 0;
    QString addressText;
    {
        std::lock_guard lock(m_mutex);
        if (m_socket)
            CloseConnectionLocked();
        closeCount = m_closeCount;
        addressText = m_currentAddress;
    }
    bool parsed = false;
    const QHostAddress address(addressText);
    const std::uint32_t ipv4 = address.toIPv4Address(&parsed);
    if (!parsed) {
        Diagnose("Connect failed:%d\n", NativeSocket::InvalidAddressError());
        return false;
    }
    TcpConnection::Opening opening = TcpConnection::Open(ipv4, m_options.consolePort, m_options.connectTimeout);
    if (!opening.socketCreated) {
        Diagnose("Socket() error:%d\n", opening.error);
        return false;
    }
    if (!opening.connection) {
        Diagnose("Connect failed:%d\n", opening.error);
        return false;
    }
    std::lock_guard lock(m_mutex);
    if (closeCount != m_closeCount)
        return false; // the console was dropped or another one picked while we connected
    m_socket = std::move(opening.connection);
    m_configuredName = m_currentName;
    m_disconnected = false;
    return true;
}

void StationLink::CloseConnection()
{
    std::lock_guard lock(m_mutex);
    CloseConnectionLocked();
}

void StationLink::CloseConnectionLocked()
{
    if (m_socket) {
        m_socket->Shutdown(); // wakes an exchange pending on another thread
        m_socket.reset();     // that exchange still holds the connection until it returns
    }
    ++m_closeCount;
    m_disconnected = true;
}

bool StationLink::HasSocket() const { return Connection() != nullptr; }

bool StationLink::DropFailingConnection()
{
    if (m_consecutiveFailures < kFailureLimit)
        return false;
    std::lock_guard lock(m_mutex);
    m_stations.clear();
    CloseConnectionLocked();
    m_currentAddress.clear();
    m_currentName.clear();
    m_consecutiveFailures = 0;
    return true;
}

std::shared_ptr<TcpConnection> StationLink::Connection() const
{
    std::lock_guard lock(m_mutex);
    return m_socket;
}

bool StationLink::Exchange(const FrameBytes& request, FrameBytes& response)
{
    const std::shared_ptr<TcpConnection> connection = Connection();
    if (!connection)
        return false;
    connection->DiscardPending();
    const long sent = connection->Send(request.Bytes());
    if (sent == 0)
        return false;
    if (sent < 0)
        CountFailure(*connection); // the answer may still come: wait for it all the same
    return ReceiveFrame(*connection, response) >= 0;
}

int StationLink::ReceiveFrame(TcpConnection& connection, FrameBytes& buffer)
{
    switch (connection.ReceiveFrame(buffer, m_options.receiveTimeout)) {
    case TcpConnection::Receipt::Complete:
        m_consecutiveFailures = 0;
        return static_cast<int>(buffer.Size());
    case TcpConnection::Receipt::Malformed:
        m_consecutiveFailures = 0; // the console is there, it answered nonsense
        return -1;
    case TcpConnection::Receipt::TimedOut:
    case TcpConnection::Receipt::Failed:
        CountFailure(connection);
        return -1;
    }
    return -1;
}

void StationLink::CountFailure(const TcpConnection& connection)
{
    // An exchange that fails because the link closed the connection is no fault of the console.
    if (!connection.IsShutDown())
        ++m_consecutiveFailures;
}

bool StationLink::SendShortCommand(std::uint8_t command, FrameBytes& items)
{
    FrameBytes response;
    if (!Exchange(Frames::BuildShortCommand(command), response))
        return false;
    const auto data = Responses::ShortReadData(response.Bytes(), command);
    if (!data)
        return false;
    items.Clear();
    items.Append(*data);
    return true;
}

bool StationLink::SendShortCommand(std::uint8_t command)
{
    FrameBytes response;
    return Exchange(Frames::BuildShortCommand(command), response);
}

bool StationLink::ReadMemory(std::uint16_t address, std::span<std::uint8_t> destination)
{
    if (destination.empty() || destination.size() > 0xFF)
        return false;
    FrameBytes response;
    if (!Exchange(Frames::BuildMemoryRead(address, static_cast<std::uint8_t>(destination.size())), response))
        return false;
    const auto data = Responses::MemoryReadData(response.Bytes(), address, destination.size());
    if (!data)
        return false;
    std::copy(data->begin(), data->end(), destination.begin());
    return true;
}

bool StationLink::WriteMemory(std::uint16_t address, std::span<const std::uint8_t> data)
{
    if (data.empty() || data.size() > Frames::kMaxWriteData)
        return false;
    FrameBytes response;
    return Exchange(Frames::BuildMemoryWrite(address, data), response);
}
