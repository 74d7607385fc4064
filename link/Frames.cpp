#include "link/Frames.h"

#include <numeric>

namespace Frames {
namespace {

// FF FF, command, length placeholder; the length is filled in by Seal.
FrameBytes Begin(std::uint8_t outerCommand)
{
    FrameBytes frame;
    frame.Append({0xFF, 0xFF, outerCommand, 0x00, 0x00});
    return frame;
}

FrameBytes Seal(FrameBytes frame)
{
    const std::size_t length = frame.Size() + 1 - 2; // the checksum still to come counts, FF FF do not
    frame.Room()[3] = static_cast<std::uint8_t>(length >> 8);
    frame.Room()[4] = static_cast<std::uint8_t>(length & 0xFF);
    frame.Append(Checksum(frame.Bytes().subspan(2)));
    return frame;
}

FrameBytes Tunnel(std::span<const std::uint8_t> inner)
{
    FrameBytes frame = Begin(kTunnel);
    frame.Append(inner);
    frame.Append(Checksum(inner));
    return Seal(frame);
}

std::uint8_t Low(std::uint16_t value)
{
    return static_cast<std::uint8_t>(value & 0xFF);
}
std::uint8_t High(std::uint16_t value)
{
    return static_cast<std::uint8_t>(value >> 8);
}

} // namespace

std::uint8_t Checksum(std::span<const std::uint8_t> bytes)
{
    return static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0U) & 0xFF);
}

FrameBytes BuildShortCommand(std::uint8_t command)
{
    const std::uint8_t inner[] = {command};
    return Tunnel(inner);
}

FrameBytes BuildMemoryRead(std::uint16_t address, std::uint8_t count)
{
    const std::uint8_t inner[] = {kMemoryRead, Low(address), High(address), count};
    return Tunnel(inner);
}

FrameBytes BuildMemoryWrite(std::uint16_t address, std::span<const std::uint8_t> data)
{
    assert(data.size() <= kMaxWriteData);
    FrameBytes inner;
    inner.Append({kMemoryWrite, Low(address), High(address), static_cast<std::uint8_t>(data.size())});
    inner.Append(data);
    return Tunnel(inner.Bytes());
}

FrameBytes BuildDiscoveryRequest()
{
    return Seal(Begin(kDiscovery));
}

} // namespace Frames
