#include "tools/simulator/TunnelFrame.h"

#include <algorithm>
#include <numeric>

namespace TunnelFrame {

std::uint8_t Checksum(std::span<const std::uint8_t> bytes)
{
    return static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0U));
}

std::vector<std::uint8_t> Wrap(std::uint8_t outerCommand, std::span<const std::uint8_t> payload)
{
    const std::size_t length = payload.size() + 4; // command, two length bytes, checksum
    std::vector<std::uint8_t> frame(length + 2);
    frame[0] = 0xFF;
    frame[1] = 0xFF;
    frame[2] = outerCommand;
    frame[3] = static_cast<std::uint8_t>(length >> 8);
    frame[4] = static_cast<std::uint8_t>(length);
    std::ranges::copy(payload, frame.begin() + kHeaderSize);
    frame.back() = Checksum(std::span(frame).subspan(2, length - 1));
    return frame;
}

std::vector<std::uint8_t> WrapInner(std::span<const std::uint8_t> innerWithoutChecksum)
{
    std::vector<std::uint8_t> inner(innerWithoutChecksum.begin(), innerWithoutChecksum.end());
    inner.push_back(Checksum(inner));
    return Wrap(kTunnel, inner);
}

} // namespace TunnelFrame
