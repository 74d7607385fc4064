#pragma once

#include <array>
#include <cstdint>

#include "tools/simulator/ConsoleMemory.h"

#include <QDateTime>

#include <cstdint>
#include <optional>

// Where the console keeps its settings in memory 0x0000..0x01FF, and the few
// helpers tests need to set them. Everything else there is plain memory bytes.
namespace ConsoleSettings {

inline constexpr int kDisplayUnits = 0x10;  // temperature, light and pressure units
inline constexpr int kWindRainUnits = 0x11; // wind and rain units
inline constexpr int kClockFlags = 0x14;    // time format, daylight saving, alarm time on, key tone
inline constexpr int kAlarmSwitches = 0x15; // three bytes of alarm on/off bits
inline constexpr int kRainSeasonStart = 0x18;
inline constexpr int kIntervalValue = 0x19;
inline constexpr int kIntervalUnit = 0x1A; // 0 minutes, 1 seconds
inline constexpr int kLcdContrast = 0x1B;
inline constexpr int kTimeZone = 0x1C;
inline constexpr int kRainTotals = 0x44;    // day, week, month, year, total in 0.1 mm, the group four times
inline constexpr int kAlarmTime = 0x100;    // hour, minute, then the alarm limits
inline constexpr int kMaxMinValues = 0x130; // all-time extremes as last written
inline constexpr int kRecordStamps = 0x170; // time stamps of the all-time extremes
inline constexpr int kIntervalUnitMinutes = 0;
inline constexpr int kIntervalUnitSeconds = 1;

// A console fresh from the factory: 5-minute interval, °C, hPa, m/s, mm, lux,
// mid contrast, no alarm switched on, plausible alarm limits.
void WriteFactoryDefaults(ConsoleMemory& memory);

// Seconds of an interval code: minutes up to 240, or seconds in steps of 16.
std::optional<int> IntervalSeconds(int value, int unit);

// The recording interval the console is set to, in seconds; nothing when its code is invalid.
std::optional<int> RecordingInterval(const ConsoleMemory& memory);
void SetRecordingInterval(ConsoleMemory& memory, int value, int unit);

// Five-byte time stamp: year - 2000, month, day, hour, minute.
void WriteStamp(ConsoleMemory& memory, int address, const QDateTime& when);

// The five rain totals in mm, kept in tenths as the console repeats them.
void WriteRainTotals(ConsoleMemory& memory, double day, double week, double month, double year, double total);
// The same from words in 0.1 mm.
void WriteRainTotalTenths(ConsoleMemory& memory, const std::array<std::uint16_t, 5>& tenths);
// Whether a write of count bytes at address touches the rain totals.
bool TouchesRainTotals(int address, int count);
// The five totals of the first copy in 0.1 mm, day first; 0xFFFF is no value.
std::array<std::uint16_t, 5> RainTotalTenths(const ConsoleMemory& memory);

} // namespace ConsoleSettings
