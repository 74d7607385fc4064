#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// Discovery over UDP. A console answers the six-byte request FF FF 12 00 04 16
// with a discovery frame that carries its hardware address (6 bytes), IPv4
// address (4), TCP port (2, high byte first), then at offset 17 the length of
// its name and from offset 18 the name (UTF-8, at most 255 bytes).
namespace DiscoveryReply {

inline constexpr std::array<std::uint8_t, 6> kRequest{0xFF, 0xFF, 0x12, 0x00, 0x04, 0x16};
inline constexpr int kNameLengthOffset = 17;

bool IsRequest(std::span<const std::uint8_t> datagram);

std::vector<std::uint8_t> Build(const QString& name, std::uint32_t ipv4Address, std::uint16_t tcpPort);

} // namespace DiscoveryReply
