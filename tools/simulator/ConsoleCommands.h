#pragma once

#include "tools/simulator/ConsoleState.h"
#include "tools/simulator/TunnelRequest.h"

#include <QTime>

#include <cstdint>
#include <optional>
#include <vector>

// What the console does with one request and what it answers: the inner
// frame (command, parameters, data) before its checksum, or nothing when the
// console does not answer (unknown command, memory beyond the end).
//   0x02 read:   02, address HIGH byte first, count, the bytes
//   0x03 write:  03, address high first, count (the bytes are stored)
//   0x04..0x08:  the command, its item list
//   0x09, 0x0B:  the command alone, after clearing today's extremes or the history
namespace ConsoleCommands {

inline constexpr std::uint8_t kClearDayExtremes = 0x09;
inline constexpr std::uint8_t kClearHistory = 0x0B;

std::optional<std::vector<std::uint8_t>> Answer(const TunnelRequest& request, ConsoleState& state,
                                                const QTime& timeOfDay);

} // namespace ConsoleCommands
