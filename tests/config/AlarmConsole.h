#pragma once

#include "station/StationData.h"

// A console whose alarm limits all lie inside their ranges, in base units
// as the settings image decodes them.
inline StationData ConsoleWithAlarmLimits()
{
    StationData block;
    WeatherRecord& high = block.AlarmHigh;
    WeatherRecord& low = block.AlarmLow;
    high.InHumi = 80;
    low.InHumi = 20;
    high.OutHumi = 85;
    low.OutHumi = 15;
    high.InTemp = 30.0F;
    low.InTemp = 10.0F;
    high.OutTemp = 35.0F;
    low.OutTemp = -10.0F;
    high.DewPoint = 20.0F;
    low.DewPoint = 0.0F;
    high.RelPressure = 1040.0F;
    low.RelPressure = 980.0F;
    high.AbsPressure = 1030.0F;
    low.AbsPressure = 970.0F;
    high.Wind = 10.0F;
    high.Gust = 15.0F;
    high.RainDay = 50.0F;
    high.RainRate = 20.0F;
    low.WindChill = -5.0F;
    high.HeatIndex = 40.0F;
    high.Light = 50000.0F;
    high.UV = 1000.0F; // raw: index 3
    block.AlarmHour = 7;
    block.AlarmMinute = 30;
    return block;
}
