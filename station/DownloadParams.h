#pragma once

#include "station/OleDate.h"

#include <cstdint>

// In-memory mirror of the database's Param row: where the last history
// download ended, the console rain counter there, and the console's units.
struct DownloadParams {
    OleDate::DateTime RecordTime; // end of the last completed download
    std::int32_t RainCounter = 0;
    std::int32_t m_nPage = 0;
    std::int32_t m_nPage_Record = 0;
    std::int32_t InTempUnit = 0;   // 0 °C, 1 °F
    std::int32_t PressureUnit = 0; // 0 hPa, 1 inHg, 2 mmHg
    std::int32_t RainUnit = 0;     // 0 mm, 1 inch
    std::int32_t WindUnit = 0;     // 0 m/s, 1 km/h, 2 knot, 3 mph, 4 Beaufort
    std::int32_t LightUnit = 0;    // 0 fc, 1 lux, 2 W/m²
};
