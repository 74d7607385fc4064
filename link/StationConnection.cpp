#include "link/StationConnection.h"

#include "link/Frames.h"
#include "link/Responses.h"
#include "link/TcpConnection.h"

#include <QHostAddress>

#include <algorithm>

namespace {

ConnectResult::Outcome OutcomeOf(int systemError)
{
    switch (NativeSocket::ClassifyConnectError(systemError)) {
    case NativeSocket::ConnectError::Refused: return ConnectResult::Outcome::Refused;
    case NativeSocket::ConnectError::TimedOut: return ConnectResult::Outcome::TimedOut;
    case NativeSocket::ConnectError::Unreachable: return ConnectResult::Outcome::Unreachable;
    case NativeSocket::ConnectError::Other: break;
    }
    return ConnectResult::Outcome::OtherError;
}

ConnectResult Failed(ConnectResult result, ConnectResult::Outcome outcome, int systemError = 0)
{
    result.outcome = outcome;
    result.systemError = systemError;
    return result;
}

} // namespace

StationConnection::StationConnection(LinkOptions options) : m_options(options)
{
}

StationConnection::~StationConnection()
{
    CloseConnection();
}

ConnectResult StationConnection::Connect(const QString& address, std::uint16_t port)
{
    const ConnectResult result{.address = address, .port = port};
    std::uint64_t closeCount = 0;
    {
        std::lock_guard lock(m_mutex);
        if (m_socket)
            CloseConnectionLocked();
        closeCount = m_closeCount;
    }
    bool parsed = false;
    const std::uint32_t ipv4 = QHostAddress(address).toIPv4Address(&parsed);
    if (!parsed)
        return Failed(result, ConnectResult::Outcome::InvalidAddress);
    int error = 0;
    const std::shared_ptr<TcpConnection> connection = TcpConnection::Create(error);
    if (!connection)
        return Failed(result, ConnectResult::Outcome::SocketUnavailable, error);
    {
        std::lock_guard lock(m_mutex);
        if (m_closedForGood || closeCount != m_closeCount)
            return Failed(result, ConnectResult::Outcome::Closed);
        m_connecting = connection;
    }
    const bool connected = connection->Connect(ipv4, port, m_options.connectTimeout, error);
    std::lock_guard lock(m_mutex);
    m_connecting.reset();
    if (closeCount != m_closeCount)
        return Failed(result, ConnectResult::Outcome::Closed); // dropped, or another console picked
    if (!connected)
        return Failed(result, OutcomeOf(error), error);
    m_socket = connection;
    m_disconnected = false;
    return result;
}

void StationConnection::CloseConnection()
{
    std::lock_guard lock(m_mutex);
    CloseConnectionLocked();
}

void StationConnection::CloseFailingConnection()
{
    std::lock_guard lock(m_mutex);
    CloseConnectionLocked();
    m_consecutiveFailures = 0;
}

void StationConnection::CloseForGood()
{
    std::lock_guard lock(m_mutex);
    m_closedForGood = true;
    CloseConnectionLocked();
}

void StationConnection::CloseConnectionLocked()
{
    if (m_socket) {
        m_socket->Shutdown(); // wakes an exchange pending on another thread
        m_socket.reset();     // that exchange still holds the connection until it returns
    }
    if (m_connecting)
        m_connecting->Shutdown();
    ++m_closeCount;
    m_disconnected = true;
}

bool StationConnection::HasSocket() const
{
    return Socket() != nullptr;
}

std::shared_ptr<TcpConnection> StationConnection::Socket() const
{
    std::lock_guard lock(m_mutex);
    return m_socket;
}

bool StationConnection::Exchange(const FrameBytes& request, FrameBytes& response)
{
    const std::shared_ptr<TcpConnection> connection = Socket();
    if (!connection)
        return false;
    if (!connection->DiscardPending()) {
        CountFailure(*connection);
        return false;
    }
    const long sent = connection->Send(request.Bytes());
    if (sent == 0)
        return false;
    if (sent < 0)
        CountFailure(*connection); // the answer may still come: wait for it all the same
    return ReceiveFrame(*connection, response);
}

bool StationConnection::ReceiveFrame(TcpConnection& connection, FrameBytes& buffer)
{
    switch (connection.ReceiveFrame(buffer, m_options.receiveTimeout)) {
    case TcpConnection::Receipt::Complete: m_consecutiveFailures = 0; return true;
    case TcpConnection::Receipt::Malformed:
        m_consecutiveFailures = 0; // the console is there, it answered nonsense
        return false;
    case TcpConnection::Receipt::TimedOut:
    case TcpConnection::Receipt::Failed: CountFailure(connection); return false;
    }
    return false;
}

void StationConnection::CountFailure(const TcpConnection& connection)
{
    // An exchange that fails because the link closed the connection is no fault of the console.
    if (!connection.IsShutDown())
        ++m_consecutiveFailures;
}

bool StationConnection::SendShortCommand(std::uint8_t command, FrameBytes& items)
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

bool StationConnection::SendShortCommand(std::uint8_t command)
{
    FrameBytes response;
    return Exchange(Frames::BuildShortCommand(command), response);
}

bool StationConnection::ReadMemory(std::uint16_t address, std::span<std::uint8_t> destination)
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

bool StationConnection::WriteMemory(std::uint16_t address, std::span<const std::uint8_t> data)
{
    if (data.empty() || data.size() > Frames::kMaxWriteData)
        return false;
    FrameBytes response;
    return Exchange(Frames::BuildMemoryWrite(address, data), response);
}
