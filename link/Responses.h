#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// Reading the console's answers. Everything here looks only at the bytes it is
// handed: a length or a count that points past them fails the answer.
namespace Responses {

// FF FF, outer command and the two length bytes: enough to know a frame's size.
inline constexpr std::size_t kHeaderSize = 5;
// The shortest tunnel answer: header, inner command, inner and outer checksum.
inline constexpr std::uint8_t kMinLength = 6;

// The whole size of the frame that begins with header (at least kHeaderSize
// bytes), from its length byte; nothing when that byte is below kMinLength.
std::optional<std::size_t> FrameSize(std::span<const std::uint8_t> header);

// The item list of an answer to a short read command, if the answer echoes it.
std::optional<std::span<const std::uint8_t>> ShortReadData(std::span<const std::uint8_t> frame, std::uint8_t command);

// The data of a memory-read answer, if it echoes the address (high byte first)
// and the count that were asked for, and holds them whole.
std::optional<std::span<const std::uint8_t>> MemoryReadData(std::span<const std::uint8_t> frame, std::uint16_t address,
                                                            std::size_t count);

} // namespace Responses
