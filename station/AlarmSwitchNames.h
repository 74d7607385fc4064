#pragma once

#include "station/AlarmSwitches.h"

#include <array>
#include <cstdint>

// The console's alarm switches by their field names, as scripts read and set them.
struct NamedAlarmSwitch {
    const char* name;
    std::uint8_t AlarmSwitches::*flag;
};

inline constexpr std::array<NamedAlarmSwitch, 24> kAlarmSwitchNames = {{
    {"InTempHighOn", &AlarmSwitches::InTempHighOn},
    {"InHumiHighOn", &AlarmSwitches::InHumiHighOn},
    {"OutTempHighOn", &AlarmSwitches::OutTempHighOn},
    {"OutHumiHighOn", &AlarmSwitches::OutHumiHighOn},
    {"RelPressureHighOn", &AlarmSwitches::RelPressureHighOn},
    {"AbsPressureHighOn", &AlarmSwitches::AbsPressureHighOn},
    {"WindHighOn", &AlarmSwitches::WindHighOn},
    {"GustHighOn", &AlarmSwitches::GustHighOn},
    {"DewPointHighOn", &AlarmSwitches::DewPointHighOn},
    {"LightHighOn", &AlarmSwitches::LightHighOn},
    {"UVIHighOn", &AlarmSwitches::UVIHighOn},
    {"HeatIndexHighOn", &AlarmSwitches::HeatIndexHighOn},
    {"RainRateHighOn", &AlarmSwitches::RainRateHighOn},
    {"RainDayHighOn", &AlarmSwitches::RainDayHighOn},
    {"StormAlarmOn", &AlarmSwitches::StormAlarmOn},
    {"FlashFloodAlarmOn", &AlarmSwitches::FlashFloodAlarmOn},
    {"InTempLowOn", &AlarmSwitches::InTempLowOn},
    {"InHumiLowOn", &AlarmSwitches::InHumiLowOn},
    {"OutTempLowOn", &AlarmSwitches::OutTempLowOn},
    {"OutHumiLowOn", &AlarmSwitches::OutHumiLowOn},
    {"RelPressureLowOn", &AlarmSwitches::RelPressureLowOn},
    {"AbsPressureLowOn", &AlarmSwitches::AbsPressureLowOn},
    {"WindChillLowOn", &AlarmSwitches::WindChillLowOn},
    {"DewPointLowOn", &AlarmSwitches::DewPointLowOn},
}};
