#pragma once

#include "station/AlarmSwitches.h"

#include <array>
#include <cstdint>

// The alarm dialog's switch boxes and the alarm flags they stand for. The
// time alarm's switch (1091) is the block's AlarmTimeOn, kept apart.
struct AlarmSwitchBox {
    int id;
    std::uint8_t AlarmSwitches::*flag;
};

inline constexpr int kTimeAlarmSwitchId = 1091;

inline constexpr std::array<AlarmSwitchBox, 24> kAlarmSwitchBoxes = {{
    {1044, &AlarmSwitches::InHumiHighOn},      {1045, &AlarmSwitches::InHumiLowOn},
    {1050, &AlarmSwitches::OutHumiHighOn},     {1052, &AlarmSwitches::OutHumiLowOn},
    {1054, &AlarmSwitches::InTempHighOn},      {1056, &AlarmSwitches::InTempLowOn},
    {1058, &AlarmSwitches::OutTempHighOn},     {1060, &AlarmSwitches::OutTempLowOn},
    {1062, &AlarmSwitches::DewPointHighOn},    {1064, &AlarmSwitches::DewPointLowOn},
    {1070, &AlarmSwitches::RelPressureHighOn}, {1072, &AlarmSwitches::RelPressureLowOn},
    {1074, &AlarmSwitches::AbsPressureHighOn}, {1076, &AlarmSwitches::AbsPressureLowOn},
    {1078, &AlarmSwitches::WindHighOn},        {1082, &AlarmSwitches::GustHighOn},
    {1086, &AlarmSwitches::RainDayHighOn},     {1088, &AlarmSwitches::RainRateHighOn},
    {1068, &AlarmSwitches::WindChillLowOn},    {1239, &AlarmSwitches::HeatIndexHighOn},
    {1237, &AlarmSwitches::LightHighOn},       {1238, &AlarmSwitches::UVIHighOn},
    {1243, &AlarmSwitches::StormAlarmOn},      {1244, &AlarmSwitches::FlashFloodAlarmOn},
}};
