#pragma once

#include "station/StationData.h"

#include <QString>

#include <map>
#include <optional>
#include <span>

class InterfaceTexts;

// The kinds of alarm limit, in the order their entries are checked.
enum class LimitKind { Humidity, Temperature, Pressure, Wind, Rain, Light, UVIndex };

// One limit edit of the alarm dialog and the block field behind it.
struct AlarmLimitField {
    int editId;
    int unitLabelId; // 0: the label has no id
    LimitKind kind;
    WeatherRecord StationData::*limits; // AlarmHigh or AlarmLow
    float WeatherRecord::*value;        // null for the humidities
    std::int32_t WeatherRecord::*humidity;
};
std::span<const AlarmLimitField> AlarmLimitFields();

// Edit id to the text in it.
using LimitTexts = std::map<int, QString>;

// The limits of the block as the edits show them, in the block's display units.
LimitTexts AlarmLimitTexts(const StationData& block);
QString AlarmUnitLabel(LimitKind kind, const StationData& block);

// Stores the typed limits into the block in console units: tenths of °C,
// hPa, m/s, mm and lux, whole percent, and the raw UV of the index's lower
// bound. Each is rounded to the nearest tenth.
void StoreAlarmLimits(const LimitTexts& texts, StationData& block);

// The first group with an entry outside its range, with the bounds as shown.
struct AlarmRangeError {
    LimitKind kind;
    QString lowest;
    QString highest;
};
std::optional<AlarmRangeError> FirstAlarmRangeError(const LimitTexts& texts, const StationData& block);
// The label a range warning starts with.
QString AlarmGroupLabel(LimitKind kind, const InterfaceTexts& texts);
