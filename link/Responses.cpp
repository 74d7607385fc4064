#include "link/Responses.h"

namespace Responses {
namespace {

constexpr std::size_t kLengthOffset = 4;
// Only the low length byte is read: the console never sends a frame that needs the high one.
std::size_t DeclaredSize(std::span<const std::uint8_t> frame)
{
    return std::size_t{frame[kLengthOffset]} + 2;
}

bool IsWhole(std::span<const std::uint8_t> frame)
{
    return frame.size() >= kHeaderSize && frame[kLengthOffset] >= kMinLength && DeclaredSize(frame) <= frame.size();
}

} // namespace

std::optional<std::size_t> FrameSize(std::span<const std::uint8_t> header)
{
    if (header.size() < kHeaderSize || header[kLengthOffset] < kMinLength)
        return std::nullopt;
    return DeclaredSize(header);
}

std::optional<std::span<const std::uint8_t>> ShortReadData(std::span<const std::uint8_t> frame, std::uint8_t command)
{
    constexpr std::size_t kCommandOffset = 5;
    constexpr std::size_t kDataOffset = 6;
    if (!IsWhole(frame) || frame[kCommandOffset] != command)
        return std::nullopt;
    // The length counts the header's last three bytes and the two checksums besides the data.
    return frame.subspan(kDataOffset, frame[kLengthOffset] - std::size_t{kMinLength});
}

std::optional<std::span<const std::uint8_t>> MemoryReadData(std::span<const std::uint8_t> frame, std::uint16_t address,
                                                            std::size_t count)
{
    constexpr std::size_t kAddressOffset = 6;
    constexpr std::size_t kCountOffset = 8;
    constexpr std::size_t kDataOffset = 9;
    constexpr std::size_t kChecksums = 2;
    if (!IsWhole(frame) || DeclaredSize(frame) < kDataOffset)
        return std::nullopt;
    const auto echoed = static_cast<std::uint16_t>(frame[kAddressOffset] << 8 | frame[kAddressOffset + 1]);
    if (echoed != address || frame[kCountOffset] != count || kDataOffset + count + kChecksums > DeclaredSize(frame))
        return std::nullopt;
    return frame.subspan(kDataOffset, count);
}

} // namespace Responses
