#pragma once

#include "tools/simulator/ItemCode.h"
#include "tools/simulator/ItemSet.h"

#include <cstdint>
#include <span>
#include <vector>

// Item lists as the console answers the read commands 0x04..0x08: each item
// is its code and its value HIGH byte first, time-stamped items add the hour
// and minute. The item orders make the lists exactly as long as the program
// decodes them (74, 63, 20 — whose last item starts at 19 —, 71 and 38 bytes).
namespace ItemList {

inline constexpr std::uint8_t kCurrent = 0x04;
inline constexpr std::uint8_t kMaxRecord = 0x05;
inline constexpr std::uint8_t kMinRecord = 0x06;
inline constexpr std::uint8_t kDayMax = 0x07;
inline constexpr std::uint8_t kDayMin = 0x08;

// The items a read command answers with, in order; empty for other commands.
std::span<const ItemCode> ItemsOf(std::uint8_t command);

// Whether the command's items carry the hour and minute of the extreme.
bool IsTimeStamped(std::uint8_t command);

// The whole item list a read command answers with for this set.
std::vector<std::uint8_t> Encode(std::uint8_t command, const ItemSet& set);

// One value as the item carries it (without the code), missing code when absent.
std::vector<std::uint8_t> EncodeValue(ItemCode code, std::optional<double> value);

} // namespace ItemList
