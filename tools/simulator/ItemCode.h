#pragma once

#include <cstdint>

// Item codes of the console's item lists. A time-stamped item (daily extremes)
// carries the code plus kTimeStampedItem, followed by its value, hour and minute.
// Codes 13 and 15 hold no quantity the program shows; this console never sends them.
enum class ItemCode : std::uint8_t {
    InTemp = 1,
    OutTemp = 2,
    DewPoint = 3,
    WindChill = 4,
    HeatIndex = 5,
    InHumi = 6,
    OutHumi = 7,
    AbsPressure = 8,
    RelPressure = 9,
    WindDirection = 10,
    Wind = 11,
    Gust = 12,
    RainRate = 14,
    RainDay = 16,
    RainWeek = 17,
    RainMonth = 18,
    RainYear = 19,
    RainTotals = 20,
    Light = 21,
    UV = 22,
    UVI = 23,
};

inline constexpr int kLastItemCode = 23;
inline constexpr std::uint8_t kTimeStampedItem = 64;
