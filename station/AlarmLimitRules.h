#pragma once

#include "station/StationData.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <span>

// The rules of the console's alarm limits, apart from any dialog: which
// limits there are, how each is shown in the display units, how a typed
// entry becomes the value the console keeps, and the range an entry must lie in.

// The kinds of alarm limit, in the order their entries are checked.
enum class LimitKind { Humidity, Temperature, Pressure, Wind, Rain, Light, UVIndex };

// Every alarm limit the console keeps.
enum class AlarmLimitId {
    InHumiHigh,
    InHumiLow,
    OutHumiHigh,
    OutHumiLow,
    InTempHigh,
    InTempLow,
    OutTempHigh,
    OutTempLow,
    DewPointHigh,
    DewPointLow,
    WindChillLow,
    HeatIndexHigh,
    RelPressureHigh,
    RelPressureLow,
    AbsPressureHigh,
    AbsPressureLow,
    WindHigh,
    GustHigh,
    RainDayHigh,
    RainRateHigh,
    LightHigh,
    UVHigh,
};

// One alarm limit and the block field behind it.
struct AlarmLimit {
    AlarmLimitId id;
    const char* name; // as the block names it: "AlarmHigh.InTemp"
    LimitKind kind;
    WeatherRecord StationData::*limits; // AlarmHigh or AlarmLow
    float WeatherRecord::*value;        // null for the humidities
    std::int32_t WeatherRecord::*humidity;
};
std::span<const AlarmLimit> AlarmLimits();
const AlarmLimit& AlarmLimitOf(AlarmLimitId id);
std::optional<AlarmLimitId> AlarmLimitNamed(QStringView name);

// The limit as its entry shows it, in the block's display unit.
QString AlarmLimitText(const AlarmLimit& limit, const StationData& block);
QString AlarmUnitLabel(LimitKind kind, const StationData& block);

// A typed entry as the value the console will keep, in the block's own units
// (°C, hPa, m/s, mm, lux, whole percent, raw UV): rounded to the nearest
// tenth; a Beaufort number or a UV index gives the lower bound of its class.
double AlarmLimitFromEntry(const AlarmLimit& limit, const QString& entry, const StationData& block);
// The same for an entry already read as a number (a humidity as a whole percent).
double AlarmLimitFromNumber(const AlarmLimit& limit, double entered, const StationData& block);

// The range an entry of this kind must lie in, with its bounds as shown.
struct AlarmRange {
    double lowest;
    double highest;
    QString lowestText;
    QString highestText;
};
AlarmRange AlarmRangeOf(LimitKind kind, const StationData& block);
bool AlarmEntryInRange(LimitKind kind, const QString& entry, const AlarmRange& range);
bool AlarmNumberInRange(double entered, const AlarmRange& range);

// The limits that come as a high and a low of one quantity: a high below its
// low is refused, by the alarm dialog and by any other way of setting them.
struct AlarmHighLowPair {
    AlarmLimitId high;
    AlarmLimitId low;
};
std::span<const AlarmHighLowPair> AlarmHighLowPairs();
// The first pair whose high lies below its low, with each limit's value as
// valueOf gives it (all in one unit); nothing when every pair is in order.
std::optional<AlarmHighLowPair> FirstHighBelowLow(const std::function<double(AlarmLimitId)>& valueOf);
