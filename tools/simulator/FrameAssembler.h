#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Cuts the byte stream of a connection into frames by their own length
// field, however TCP delivers them. Bytes before a frame start (FF FF) are
// skipped, as is a start whose length cannot be a frame.
class FrameAssembler {
public:
    void Append(std::span<const std::uint8_t> bytes);

    // The next complete frame, or nothing until more bytes arrive.
    std::optional<std::vector<std::uint8_t>> NextFrame();

private:
    std::vector<std::uint8_t> m_pending;
};
