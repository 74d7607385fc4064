#pragma once

#include "station/AlarmLimitRules.h"
#include "station/StationData.h"

#include <map>
#include <optional>
#include <vector>

// What the user changed of the console's alarms. Whatever is not named here
// is written back exactly as it was read: the console never sees a value
// that merely passed through a rounded display.
struct AlarmChanges {
    struct Switch {
        std::uint8_t AlarmSwitches::*flag;
        bool on;
    };

    // In the units of the block as read: °C, hPa, m/s, mm, lux, whole percent, raw UV.
    std::map<AlarmLimitId, double> limits;
    std::vector<Switch> switches;
    std::optional<std::int32_t> AlarmHour;
    std::optional<std::int32_t> AlarmMinute;
    std::optional<bool> AlarmTimeOn;
};

// The block the alarm write job sends: the block as read with the changes
// applied and every limit in console units (tenths, whole percent, raw UV;
// a missing limit stays missing).
StationData AlarmsToWrite(const StationData& read, const AlarmChanges& changes);
