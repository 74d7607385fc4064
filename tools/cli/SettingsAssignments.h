#pragma once

#include "station/AlarmChanges.h"
#include "station/SettingsChanges.h"

#include <QString>
#include <QStringList>

#include <optional>

// What `settings set NAME=VALUE ...` asks of the console: the changes the
// settings dialog and the alarm dialog would make for the same edits.
struct ConsoleChanges {
    SettingsChanges settings;
    AlarmChanges alarms;

    bool ChangeSettings() const;
    bool ChangeAlarms() const;
};

// The assignments as changes, each value checked against the range its
// dialog allows; nothing, with the first refusal, when a name is unknown or
// a value is not allowed. Alarm limits are in base units (°C, %, hPa, m/s,
// mm, lux); the UV limit is a UV index, as the alarm dialog takes it.
std::optional<ConsoleChanges> ParseAssignments(const QStringList& assignments, QString& refusal);

// The refusal when a high alarm limit would lie below its low one once the
// changes are written over what the console holds (read there before); the
// alarm dialog's refusal, empty when every pair is in order.
QString HighBelowLowRefusal(const ConsoleChanges& changes, const StationData& read);

// The refusal when the recording interval the changes leave on the console
// (read there before) is none the settings dialog offers; empty when it is.
QString IntervalRefusal(const ConsoleChanges& changes, const StationData& read);
