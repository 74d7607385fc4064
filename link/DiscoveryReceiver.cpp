#include "link/DiscoveryReceiver.h"

#include "link/DiscoveryReply.h"
#include "link/StationLink.h"
#include "link/UdpSocket.h"

#include <array>
#include <chrono>

namespace {

// How often a receiver with nothing to read looks for a stop request where
// shutting the socket down does not end the wait by itself.
constexpr std::chrono::milliseconds kStopCheck{250};

} // namespace

DiscoveryReceiver::DiscoveryReceiver(StationLink& link, UdpSocket& socket)
    : m_thread(&DiscoveryReceiver::Run, std::ref(link), std::ref(socket))
{
}

void DiscoveryReceiver::Run(const std::stop_token& stop, StationLink& link, UdpSocket& socket)
{
    std::stop_callback wake(stop, [&socket] { socket.Shutdown(); });
    std::array<std::uint8_t, DiscoveryReply::kMaxSize> datagram{};
    while (!stop.stop_requested()) {
        std::size_t size = 0;
        NativeSocket::Ipv4 sender = 0;
        switch (socket.ReceiveFrom(datagram, size, sender, kStopCheck)) {
        case UdpSocket::Receipt::TimedOut: continue;
        case UdpSocket::Receipt::Failed: return;
        case UdpSocket::Receipt::Datagram: break;
        }
        std::this_thread::yield();
        if (const auto name = DiscoveryReply::ConsoleName(std::span(datagram).first(size)))
            link.Directory().StationHeard(*name, DiscoveryReply::AddressText(sender));
    }
}
