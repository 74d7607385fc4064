#pragma once

#include "station/StationData.h"

#include <QString>

// The rules of the console's alarm limits, apart from any dialog: which
// limits there are, how each is shown in the display units, how a typed
// entry becomes the value the console keeps, and the range an entry must lie in.

// The kinds of alarm limit, in the order their entries are checked.
enum class LimitKind { Humidity, Temperature, Pressure, Wind, Rain, Light, UVIndex };

// One alarm limit and the block field behind it.
struct AlarmLimit {
    LimitKind kind;
    WeatherRecord StationData::*limits; // AlarmHigh or AlarmLow
    float WeatherRecord::*value;        // null for the humidities
    std::int32_t WeatherRecord::*humidity;
};

// The limit as its entry shows it, in the block's display unit.
QString AlarmLimitText(const AlarmLimit& limit, const StationData& block);
QString AlarmUnitLabel(LimitKind kind, const StationData& block);

// Stores a typed entry into the block in console units: tenths of °C, hPa,
// m/s, mm and lux, whole percent, and the raw UV of the index's lower bound.
// Each is rounded to the nearest tenth.
void StoreAlarmLimit(const AlarmLimit& limit, const QString& entry, StationData& block);

// The range an entry of this kind must lie in, with its bounds as shown.
struct AlarmRange {
    double lowest;
    double highest;
    QString lowestText;
    QString highestText;
};
AlarmRange AlarmRangeOf(LimitKind kind, const StationData& block);
bool AlarmEntryInRange(LimitKind kind, const QString& entry, const AlarmRange& range);
