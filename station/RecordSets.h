#pragma once

#include "station/StationData.h"

#include <cstdint>
#include <span>

// The quantities of a weather record the console fills, and which of them
// each of its record sets holds: what the live report and the JSON show.
// RawUVIndex: the UV alarm limit, kept as the raw UV and shown as its index.
enum class QuantityKind { Temperature, Humidity, Pressure, Wind, Direction, Rain, Light, UV, UVIndex, RawUVIndex };

struct RecordField {
    const char* name; // the WeatherRecord field
    const char* label;
    QuantityKind kind;
    float WeatherRecord::*real = nullptr;
    std::int32_t WeatherRecord::*whole = nullptr;
    int timeIndex = -1; // in the set's extreme-time table
};

// When the extremes of a set happened: a date-time for the all-time ones,
// an hour and a minute for today's.
enum class ExtremeTimes { None, DateTime, TimeOfDay };

struct RecordSet {
    const char* name; // the StationData field
    const char* title;
    WeatherRecord StationData::*record;
    ExtremeTimes times;
    ExtremeTimeTable StationData::*timeTable; // null without times
    const char* timeTableName;
    std::span<const RecordField> fields;
};

// Current readings, all-time maxima and minima, today's maxima and minima.
std::span<const RecordSet> RecordSets();

// The fields of the current readings (the first set): what a live read and a
// history record both fill.
std::span<const RecordField> CurrentFields();
