#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The console's frames: FF FF, outer command, length high byte first (bytes
// from the command to the end, checksum included), payload, and a checksum
// that is the sum modulo 256 of everything from the command on. A tunnel
// frame's payload is an inner frame: command, parameters, data and their own sum.
namespace TunnelFrame {

inline constexpr std::uint8_t kTunnel = 0x0B;
inline constexpr std::uint8_t kDiscovery = 0x12;
inline constexpr int kHeaderSize = 5; // FF FF, command, two length bytes

std::uint8_t Checksum(std::span<const std::uint8_t> bytes);

// An outer frame around a payload.
std::vector<std::uint8_t> Wrap(std::uint8_t outerCommand, std::span<const std::uint8_t> payload);

// A tunnel frame around an inner frame whose checksum is still to be added.
std::vector<std::uint8_t> WrapInner(std::span<const std::uint8_t> innerWithoutChecksum);

} // namespace TunnelFrame
