#pragma once

#include "station/NoValue.h"

#include <array>
#include <cstdint>

// When a maximum or minimum happened: a date-time for the all-time records, an
// hour and a minute for today's.
struct ExtremeTime {
    double When = kNoDate;
    std::int32_t Hour = 0;
    std::int32_t Minute = 0;
};

// Index of a quantity in the extreme-time tables.
enum RecordIndex : int {
    IdxInTemp = 0,
    IdxInHumi = 1,
    IdxOutTemp = 2,
    IdxOutHumi = 3,
    IdxRelPressure = 4,
    IdxAbsPressure = 5,
    IdxWind = 6,
    IdxGust = 7,
    IdxWindChill = 8,
    IdxDewPoint = 9,
    IdxRainDay = 10,
    IdxRainWeek = 11,
    IdxRainMonth = 12,
    IdxRainYear = 13,
    IdxLight = 14,
    IdxUVI = 15,    // in the daily tables: the time of UV
    IdxDayUVI = 16, // in the daily tables: the time of UVI
    IdxRainRate = 17,
    IdxHeatIndex = 18,
};

inline constexpr int kExtremeTimeCount = 19;
using ExtremeTimeTable = std::array<ExtremeTime, kExtremeTimeCount>;
