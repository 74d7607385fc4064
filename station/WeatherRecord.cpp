#include "station/WeatherRecord.h"

#include "station/NoValue.h"

#include <initializer_list>

void WeatherRecord::SetAllMissing()
{
    for (float* value : {&InTemp, &OutTemp, &RelPressure, &AbsPressure, &Wind, &Gust, &DewPoint, &WindChill, &Rain,
                         &RainDay, &RainWeek, &RainMonth, &RainYear, &RainTotals, &RainRate, &HeatIndex, &Light, &UV})
        *value = kNoValue;
    for (std::int32_t* value : {&InHumi, &OutHumi, &WindDirection, &Rcount, &UVI})
        *value = kNoValueInt;
}
