#include "link/StationDiscovery.h"

#include "link/DiscoveryReceiver.h"
#include "link/DiscoverySender.h"
#include "link/Frames.h"
#include "link/LinkWatchdog.h"
#include "link/StationLink.h"
#include "link/UdpSocket.h"

#include <QHostAddress>

StationDiscovery::StationDiscovery(StationLink& link, DiscoveryOptions options) : m_link(link), m_options(options)
{
}

StationDiscovery::~StationDiscovery()
{
    Stop();
}

bool StationDiscovery::OpenDiscoverySocket()
{
    if (m_socket)
        return true;
    bool parsed = false;
    const std::uint32_t address = QHostAddress(m_link.Directory().BindAddress()).toIPv4Address(&parsed);
    if (!parsed)
        return false;
    m_socket = UdpSocket::Open(address, m_options.localPort);
    if (!m_socket)
        return false;
    m_watchdog = std::make_unique<LinkWatchdog>(m_link, m_options.tick);
    return true;
}

bool StationDiscovery::SendDiscovery()
{
    const auto destination = m_link.Directory().DiscoveryDestination();
    if (!m_socket || !destination)
        return false;
    const FrameBytes request = Frames::BuildDiscoveryRequest();
    if (m_socket->SendTo(request.Bytes(), *destination, m_options.consolePort) != static_cast<long>(request.Size())) {
        m_socket->Shutdown();
        return false;
    }
    return true;
}

void StationDiscovery::StartThreads()
{
    if (!m_sender)
        m_sender = std::make_unique<DiscoverySender>(
            m_link, [this] { return SendDiscovery(); }, m_options.tick);
    StartReceiver();
}

void StationDiscovery::StartReceiver()
{
    if (!m_receiver && m_socket)
        m_receiver = std::make_unique<DiscoveryReceiver>(m_link, *m_socket);
}

void StationDiscovery::Start(std::function<QString()> readConfiguredName, std::function<void()> startPollingWorker)
{
    m_starter
        = std::jthread([this, readName = std::move(readConfiguredName), startPolling = std::move(startPollingWorker)] {
              if (readName)
                  m_link.Directory().SetConfiguredName(readName());
              OpenDiscoverySocket();
              // The first request goes out at once rather than at the
              // sender's second tick: a console that answers then is chosen
              // and connected within moments of the start.
              if (m_link.DiscoveryNeeded())
                  m_link.Directory().RequestSearch();
              StartThreads();
              if (startPolling)
                  startPolling();
          });
}

void StationDiscovery::Stop()
{
    if (m_starter.joinable())
        m_starter.join();
    m_sender.reset();
    m_receiver.reset();
    m_watchdog.reset();
    m_socket.reset();
}

std::uint16_t StationDiscovery::LocalPort() const
{
    return m_socket ? m_socket->LocalPort() : 0;
}
