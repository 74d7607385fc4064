#include "tools/simulator/DiscoveryReply.h"

#include "tools/simulator/TunnelFrame.h"

#include <algorithm>

namespace DiscoveryReply {
namespace {
// A locally administered hardware address: this console is not a real device.
constexpr std::array<std::uint8_t, 6> kHardwareAddress{0x02, 0x00, 0x5E, 0x10, 0x00, 0x01};
constexpr qsizetype kLongestName = 255;
} // namespace

bool IsRequest(std::span<const std::uint8_t> datagram)
{
    return std::ranges::equal(datagram, kRequest);
}

std::vector<std::uint8_t> Build(const QString& name, std::uint32_t ipv4Address, std::uint16_t tcpPort)
{
    const QByteArray utf8 = name.toUtf8().left(kLongestName);
    std::vector<std::uint8_t> payload(kHardwareAddress.begin(), kHardwareAddress.end());
    for (int shift = 24; shift >= 0; shift -= 8)
        payload.push_back(static_cast<std::uint8_t>(ipv4Address >> shift));
    payload.push_back(static_cast<std::uint8_t>(tcpPort >> 8));
    payload.push_back(static_cast<std::uint8_t>(tcpPort));
    payload.push_back(static_cast<std::uint8_t>(utf8.size()));
    payload.insert(payload.end(), utf8.begin(), utf8.end());
    return TunnelFrame::Wrap(TunnelFrame::kDiscovery, payload);
}

} // namespace DiscoveryReply
