#pragma once

#include "station/Decoders.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

class FrameBytes;
class StationLink;
struct StationData;

// How long a failed read waits before its one retry.
struct RetryWaits {
    std::chrono::milliseconds read{1000};
    std::chrono::milliseconds header{2000}; // the history header
};

// The console's memory the program reads besides the settings image.
inline constexpr std::uint16_t kMemoryHeaderStart = 0x0200;
inline constexpr std::size_t kMemoryHeaderEnd = 0x0680;
inline constexpr std::size_t kHistoryBlockSize = 144;

// The console's read commands. Each returns false when the console did not
// deliver; the fields of the block it would fill then keep their values.
// The caller holds the link's ConsoleBusy for the whole sequence.
class ConsoleReader {
public:
    explicit ConsoleReader(StationLink& link, RetryWaits waits = {});

    // Current readings (command 0x04) into Current, LiveRelPressure and LiveAbsPressure.
    bool ReadCurrent(StationData& block);
    // All-time and daily records (0x05..0x08) into MaxRecord, MinRecord, DayMax,
    // DayMin and the daily times; stops at the first command that fails.
    bool RefreshRecordSets(StationData& block);
    // Console memory 0x0000..0x01FF, for DecodeSettingsImage. A failure leaves it partly filled.
    bool ReadSettingsImage(std::span<std::uint8_t, kSettingsImageSize> image);
    // Console memory 0x0200..0x067F (page table and page headers) into the same
    // offsets of image; the bytes below 0x0200 are left alone.
    bool ReadMemoryHeader(std::span<std::uint8_t, kMemoryHeaderEnd> image);
    // One block of eight history records, no retry.
    bool ReadHistoryBlock(std::uint16_t address, std::span<std::uint8_t, kHistoryBlockSize> block);

private:
    bool ShortRead(std::uint8_t command, FrameBytes& items);
    bool ReadBlocks(std::uint16_t firstAddress, std::span<std::uint8_t> destination, std::chrono::milliseconds wait);

    StationLink& m_link;
    const RetryWaits m_waits;
};
