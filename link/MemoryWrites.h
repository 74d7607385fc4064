#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct AlarmSwitches;
struct StationData;

// What the write commands put into the console's memory, built from a station
// data block: pure functions, so the bytes can be checked without a console.
struct MemoryWrite {
    std::uint16_t address = 0;
    std::vector<std::uint8_t> bytes;

    bool operator==(const MemoryWrite&) const = default;
};
using WritePlan = std::vector<MemoryWrite>;

// Unit and display bytes 0x10..0x14, the rain season (with the interval and
// the LCD contrast behind it when the interval changed) and the time zone.
WritePlan SettingsWrites(const StationData& block);
// Alarm switches at 0x14..0x17, then the time alarm and the limits at 0x100.
// The limits are held in console units (tenths) already.
WritePlan AlarmWrites(const StationData& block);
// The five rain totals of Current, held in tenths of a millimetre, four times over at 0x44.
WritePlan RainTotalsWrites(const StationData& block);
// Every maximum and minimum set to the current reading, every record time to now.
WritePlan MaxMinResetWrites(const StationData& block, double now);

// The switch bits of console bytes 0x15, 0x16, 0x17.
std::array<std::uint8_t, 3> AlarmSwitchBytes(const AlarmSwitches& switches);
