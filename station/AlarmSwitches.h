#pragma once

#include <cstdint>

// The console's alarm on/off switches, one flag each (1 = on).
struct AlarmSwitches {
    std::uint8_t InTempHighOn = 0;
    std::uint8_t InHumiHighOn = 0;
    std::uint8_t OutTempHighOn = 0;
    std::uint8_t OutHumiHighOn = 0;
    std::uint8_t RelPressureHighOn = 0;
    std::uint8_t AbsPressureHighOn = 0;
    std::uint8_t WindHighOn = 0;
    std::uint8_t GustHighOn = 0;
    std::uint8_t Spare1 = 0;
    std::uint8_t DewPointHighOn = 0;
    std::uint8_t LightHighOn = 0;
    std::uint8_t UVIHighOn = 0;
    std::uint8_t HeatIndexHighOn = 0;
    std::uint8_t RainRateHighOn = 0;
    std::uint8_t RainDayHighOn = 0;
    std::uint8_t StormAlarmOn = 0;
    std::uint8_t FlashFloodAlarmOn = 0;
    std::uint8_t InTempLowOn = 0;
    std::uint8_t InHumiLowOn = 0;
    std::uint8_t OutTempLowOn = 0;
    std::uint8_t OutHumiLowOn = 0;
    std::uint8_t RelPressureLowOn = 0;
    std::uint8_t AbsPressureLowOn = 0;
    std::uint8_t Spare2 = 0;
    std::uint8_t Spare3 = 0;
    std::uint8_t WindChillLowOn = 0;
    std::uint8_t DewPointLowOn = 0;
};
