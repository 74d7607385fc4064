#pragma once

#include "config/CAlarm.h"
#include "station/AlarmSwitches.h"

#include <array>
#include <cstdint>

// The alarm dialog's switch boxes and the alarm flags they stand for. The
// time alarm's switch is the block's AlarmTimeOn, kept apart.
struct AlarmSwitchBox {
    int id;
    std::uint8_t AlarmSwitches::*flag;
};

inline constexpr std::array<AlarmSwitchBox, 24> kAlarmSwitchBoxes = {{
    {CAlarm::InHumiHighBox, &AlarmSwitches::InHumiHighOn},
    {CAlarm::InHumiLowBox, &AlarmSwitches::InHumiLowOn},
    {CAlarm::OutHumiHighBox, &AlarmSwitches::OutHumiHighOn},
    {CAlarm::OutHumiLowBox, &AlarmSwitches::OutHumiLowOn},
    {CAlarm::InTempHighBox, &AlarmSwitches::InTempHighOn},
    {CAlarm::InTempLowBox, &AlarmSwitches::InTempLowOn},
    {CAlarm::OutTempHighBox, &AlarmSwitches::OutTempHighOn},
    {CAlarm::OutTempLowBox, &AlarmSwitches::OutTempLowOn},
    {CAlarm::DewPointHighBox, &AlarmSwitches::DewPointHighOn},
    {CAlarm::DewPointLowBox, &AlarmSwitches::DewPointLowOn},
    {CAlarm::RelPressureHighBox, &AlarmSwitches::RelPressureHighOn},
    {CAlarm::RelPressureLowBox, &AlarmSwitches::RelPressureLowOn},
    {CAlarm::AbsPressureHighBox, &AlarmSwitches::AbsPressureHighOn},
    {CAlarm::AbsPressureLowBox, &AlarmSwitches::AbsPressureLowOn},
    {CAlarm::WindHighBox, &AlarmSwitches::WindHighOn},
    {CAlarm::GustHighBox, &AlarmSwitches::GustHighOn},
    {CAlarm::RainDayHighBox, &AlarmSwitches::RainDayHighOn},
    {CAlarm::RainRateHighBox, &AlarmSwitches::RainRateHighOn},
    {CAlarm::WindChillLowBox, &AlarmSwitches::WindChillLowOn},
    {CAlarm::HeatIndexHighBox, &AlarmSwitches::HeatIndexHighOn},
    {CAlarm::LightHighBox, &AlarmSwitches::LightHighOn},
    {CAlarm::UVHighBox, &AlarmSwitches::UVIHighOn},
    {CAlarm::StormBox, &AlarmSwitches::StormAlarmOn},
    {CAlarm::FlashFloodBox, &AlarmSwitches::FlashFloodAlarmOn},
}};
