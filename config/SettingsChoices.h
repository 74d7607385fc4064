#pragma once

#include "station/SettingsChanges.h"

#include <QString>

struct StationData;

// What the settings dialog shows: one list index or switch per control, as
// read from a station data block.
struct SettingsChoices {
    int timeZoneIndex = 12; // hours + 12
    bool intervalInSeconds = false;
    QString minuteText;   // the interval edit, minute mode
    int secondsIndex = 0; // 16, 32, 48 seconds
    int temperatureUnit = 0;
    int pressureUnit = 0;
    int lightUnit = 0;
    int windUnit = 0;
    int rainUnit = 0;
    int dateFormat = 0;        // YYYY/MM/DD, DD/MM/YYYY, MM/DD/YYYY
    int timeFormat = 0;        // "24 ", "12 "
    int axis = 0;              // "12 ", "24 "
    int outdoorDisplay = 0;    // wind chill, dew point, heat index
    int pressureDisplay = 0;   // relative, absolute
    int windDisplay = 0;       // speed, gust, direction
    int rainDisplay = 0;       // day, week, month, year, total, rate, event
    int rainSeasonIndex = 0;   // month - 1
    int lcdContrastIndex = -1; // contrast - 23; -1: the console's value has no item
    bool keyTone = false;
    bool dst = false;
    bool rcc = false;
    int latitudeSouth = 0;
    int longitudeWest = 0;
};

inline constexpr int kSecondIntervals[] = {16, 32, 48};
inline constexpr int kLowestMinuteInterval = 1;
inline constexpr int kHighestMinuteInterval = 240;
inline constexpr int kLowestLcdContrast = 23;
inline constexpr int kHighestLcdContrast = 31;

SettingsChoices ChoicesFromStation(const StationData& block);

// What differs between the choices shown on opening and those made now, as
// the console keeps it: an interval in minutes within 1 to 240, a rain season
// month within 1 to 12, a contrast within 0 to 31.
SettingsChanges ChangedSettings(const SettingsChoices& opened, const SettingsChoices& now);

// A minute interval as typed: a whole number from 1 to 240.
bool IsValidMinuteInterval(const QString& text);
