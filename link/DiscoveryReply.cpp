#include "link/DiscoveryReply.h"

#include "link/Frames.h"

namespace DiscoveryReply {

std::optional<QString> ConsoleName(std::span<const std::uint8_t> datagram)
{
    constexpr std::size_t kNameLengthOffset = 17;
    constexpr std::size_t kNameOffset = 18;
    if (datagram.size() < kNameOffset || datagram[0] != 0xFF || datagram[1] != 0xFF
        || datagram[2] != Frames::kDiscovery)
        return std::nullopt;
    const std::size_t length = datagram[kNameLengthOffset];
    if (kNameOffset + length > datagram.size())
        return std::nullopt;
    const auto name = datagram.subspan(kNameOffset, length);
    return QString::fromLocal8Bit(reinterpret_cast<const char*>(name.data()), static_cast<qsizetype>(name.size()));
}

QString AddressText(std::uint32_t address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24 & 0xFF)
        .arg(address >> 16 & 0xFF)
        .arg(address >> 8 & 0xFF)
        .arg(address & 0xFF);
}

} // namespace DiscoveryReply
