#pragma once

#include "station/WeatherRecord.h"

#include <cstdint>
#include <span>

// One 18-byte history record of the console as a record in base units, with
// its dew point and wind chill. Time, interval, rain and the position fields
// are left for the download to set. The relative pressure is the absolute one
// shifted by the difference of the last live pressures (none when either is
// unknown).
WeatherRecord DecodeHistoryRecord(std::span<const std::uint8_t, 18> bytes, float liveRelPressure,
                                  float liveAbsPressure);
