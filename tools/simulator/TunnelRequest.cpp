#include "tools/simulator/TunnelRequest.h"

#include "tools/simulator/TunnelFrame.h"

std::optional<TunnelRequest> TunnelRequest::Parse(std::span<const std::uint8_t> frame)
{
    constexpr std::size_t kSmallest = TunnelFrame::kHeaderSize + 3; // command, its sum, outer sum
    if (frame.size() < kSmallest || frame[0] != 0xFF || frame[1] != 0xFF || frame[2] != TunnelFrame::kTunnel)
        return std::nullopt;
    const std::size_t length = static_cast<std::size_t>(frame[3] << 8 | frame[4]);
    if (length + 2 != frame.size())
        return std::nullopt;
    if (TunnelFrame::Checksum(frame.subspan(2, frame.size() - 3)) != frame.back())
        return std::nullopt;

    const auto inner = frame.subspan(TunnelFrame::kHeaderSize, frame.size() - TunnelFrame::kHeaderSize - 1);
    if (TunnelFrame::Checksum(inner.first(inner.size() - 1)) != inner.back())
        return std::nullopt;

    TunnelRequest request;
    request.command = inner[0];
    if (request.command != kReadMemory && request.command != kWriteMemory)
        return inner.size() == 2 ? std::optional(request) : std::nullopt;

    // command, address low, address high, count, [data], sum
    if (inner.size() < 5)
        return std::nullopt;
    request.address = inner[1] | inner[2] << 8;
    request.count = inner[3];
    const std::size_t dataSize = inner.size() - 5;
    if (request.command == kReadMemory ? dataSize != 0 : dataSize != static_cast<std::size_t>(request.count))
        return std::nullopt;
    request.data.assign(inner.begin() + 4, inner.end() - 1);
    return request;
}
