#pragma once

#include <cstdint>

// The marker of an absent reading in every float, integer and date-time field.
inline constexpr float kNoValue = 65535.0F;
inline constexpr std::int32_t kNoValueInt = 65535;
inline constexpr double kNoDate = 65535.0;

inline bool IsNoValue(float value)
{
    return value == kNoValue;
}
inline bool IsNoValue(std::int32_t value)
{
    return value == kNoValueInt;
}
