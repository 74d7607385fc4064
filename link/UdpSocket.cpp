#include "link/UdpSocket.h"

std::unique_ptr<UdpSocket> UdpSocket::Open(NativeSocket::Ipv4 address, std::uint16_t port)
{
    const NativeSocket::Handle handle = NativeSocket::OpenUdp();
    if (handle == NativeSocket::kNone)
        return nullptr;
    auto socket = std::make_unique<UdpSocket>(handle);
    if (!NativeSocket::EnableBroadcast(handle) || !NativeSocket::Bind(handle, address, port))
        return nullptr;
    return socket;
}

UdpSocket::~UdpSocket()
{
    NativeSocket::Close(m_handle);
}

std::uint16_t UdpSocket::LocalPort() const
{
    return NativeSocket::LocalPort(m_handle);
}

long UdpSocket::SendTo(std::span<const std::uint8_t> bytes, NativeSocket::Ipv4 address, std::uint16_t port)
{
    if (IsShutDown())
        return -1;
    return NativeSocket::SendTo(m_handle, bytes, address, port);
}

UdpSocket::Receipt UdpSocket::ReceiveFrom(std::span<std::uint8_t> buffer, std::size_t& size, NativeSocket::Ipv4& sender,
                                          std::chrono::milliseconds timeout)
{
    if (IsShutDown())
        return Receipt::Failed;
    switch (NativeSocket::WaitReadable(m_handle, static_cast<int>(timeout.count()))) {
    case NativeSocket::Readiness::TimedOut:
    case NativeSocket::Readiness::Interrupted: return Receipt::TimedOut;
    case NativeSocket::Readiness::Failed: return Receipt::Failed;
    case NativeSocket::Readiness::Readable: break;
    }
    const long received = NativeSocket::ReceiveFrom(m_handle, buffer, sender);
    // A shutdown wakes the wait with nothing to read.
    if (received < 0 || IsShutDown())
        return Receipt::Failed;
    size = static_cast<std::size_t>(received);
    return Receipt::Datagram;
}

void UdpSocket::Shutdown()
{
    m_shutDown = true;
    NativeSocket::Shutdown(m_handle);
}
