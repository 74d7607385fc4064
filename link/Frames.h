#pragma once

#include "link/FrameBytes.h"

#include <cstddef>
#include <cstdint>
#include <span>

// The frames the program sends: FF FF, an outer command, a two-byte length
// (high byte first) counting everything after the FF FF, the payload and an
// additive checksum of everything after the FF FF.
namespace Frames {

inline constexpr std::uint8_t kTunnel = 0x0B;    // TCP: carries an inner console command
inline constexpr std::uint8_t kDiscovery = 0x12; // UDP: who is there?

// Inner console commands.
inline constexpr std::uint8_t kMemoryRead = 0x02;
inline constexpr std::uint8_t kMemoryWrite = 0x03;
inline constexpr std::uint8_t kReadCurrent = 0x04;
inline constexpr std::uint8_t kReadMaxRecords = 0x05;
inline constexpr std::uint8_t kReadMinRecords = 0x06;
inline constexpr std::uint8_t kReadDayMax = 0x07;
inline constexpr std::uint8_t kReadDayMin = 0x08;
inline constexpr std::uint8_t kClearDayMaxMin = 0x09;
inline constexpr std::uint8_t kClearMemory = 0x0B;

// A memory write's length byte counts nine bytes besides its data.
inline constexpr std::size_t kMaxWriteData = 255 - 9;

std::uint8_t Checksum(std::span<const std::uint8_t> bytes);

FrameBytes BuildShortCommand(std::uint8_t command);
FrameBytes BuildMemoryRead(std::uint16_t address, std::uint8_t count);
// data holds at most kMaxWriteData bytes.
FrameBytes BuildMemoryWrite(std::uint16_t address, std::span<const std::uint8_t> data);
FrameBytes BuildDiscoveryRequest();

} // namespace Frames
