#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// A console's answer to the discovery request: FF FF 12, bytes not looked at,
// the name length at offset 17 and the name after it.
namespace DiscoveryReply {

inline constexpr std::size_t kMaxSize = 1024; // longer datagrams are cut to this

// The console name, when the datagram is a reply that holds all of it.
std::optional<QString> ConsoleName(std::span<const std::uint8_t> datagram);

// "a.b.c.d" of a host-order IPv4 address.
QString AddressText(std::uint32_t address);

} // namespace DiscoveryReply
