#pragma once

#include "station/StationData.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Turning console bytes into station data and back. Every input comes from
// the network: nothing is read beyond the span handed in, whatever the bytes say.

// Decodes the item list of a read response into the decode area of block.
// Items that start before `length` are decoded, reading only inside `buffer`.
// False on an item code outside the table (or an item cut off by the end of the buffer).
bool DecodeItems(std::span<const std::uint8_t> buffer, std::size_t length, StationData& block);

// Decodes the 512-byte settings image (console memory 0x0000..0x01FF).
inline constexpr std::size_t kSettingsImageSize = 512;
void DecodeSettingsImage(std::span<const std::uint8_t, kSettingsImageSize> image, StationData& block);

// Console time stamps: year - 2000, month, day, hour, minute (and second).
// An impossible combination gives the date-time 0.0.
double StampToDateTime(std::span<const std::uint8_t, 5> stamp);
double HistoryStampToDateTime(std::span<const std::uint8_t, 6> stamp);

// The five-byte stamp of a date-time; 0x2F and four 0xFF when it cannot be converted.
std::array<std::uint8_t, 5> DateTimeToStamp(double dateTime);

// Recording interval in seconds from the console's value and unit codes; 65535 when invalid.
inline constexpr std::int32_t kInvalidInterval = 65535;
std::int32_t IntervalFromCode(int value, int unit);
