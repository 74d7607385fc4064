#pragma once

#include <QString>

struct DownloadParams;
struct WeatherRecord;

// The quantities the records dialogs show, each with the way its value is written.
enum class RecordQuantity {
    InHumi,
    OutHumi,
    InTemp,
    OutTemp,
    DewPoint,
    AbsPressure,
    RelPressure,
    WindChill,
    Light,
    UVI,
    Wind,
    Gust,
    RainDay,
    RainWeek,
    RainMonth,
    RainYear,
    RainRate,
    HeatIndex,
};

// Whether the record holds a value for the quantity.
bool HasRecordValue(const WeatherRecord& record, RecordQuantity quantity);

// The value with its unit, in the units the console is set to: humidity as
// "45 %", the UV index as a bare whole number, the others as the value texts
// of the live display ("--.-" and the unit when there is no value).
QString RecordValueText(const WeatherRecord& record, RecordQuantity quantity, const DownloadParams& units);
