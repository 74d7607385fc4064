#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// A request the console received in a tunnel frame: the inner command and,
// for memory reads and writes, the address (sent low byte first), the count
// and the data to write.
struct TunnelRequest {
    static constexpr std::uint8_t kReadMemory = 0x02;
    static constexpr std::uint8_t kWriteMemory = 0x03;

    std::uint8_t command = 0;
    int address = 0;
    int count = 0;
    std::vector<std::uint8_t> data;

    // Nothing for a frame the console ignores: not a tunnel frame, a wrong
    // checksum (outer or inner), or parameters that do not fit the length.
    static std::optional<TunnelRequest> Parse(std::span<const std::uint8_t> frame);
};
