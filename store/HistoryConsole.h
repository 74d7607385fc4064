#pragma once

#include "link/ConsoleReader.h"

#include <cstdint>
#include <span>

// What the history download needs of the console: its history header and
// blocks of eight records. The link serves it; tests put a double in its place.
class HistoryConsole {
public:
    virtual ~HistoryConsole() = default;
    // Console memory 0x0200..0x067F into the same offsets of image.
    [[nodiscard]] virtual bool ReadMemoryHeader(std::span<std::uint8_t, kMemoryHeaderEnd> image) = 0;
    // block.size() bytes at address, at most 144 and never past the end of
    // memory (the console does not answer such a read); one attempt.
    [[nodiscard]] virtual bool ReadHistoryBlock(std::uint16_t address, std::span<std::uint8_t> block) = 0;
};
