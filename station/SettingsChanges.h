#pragma once

#include "station/StationData.h"

#include <QStringView>

#include <cstdint>
#include <map>
#include <optional>
#include <span>

// The console settings kept as bits of bytes 0x10..0x14, each a choice of one
// item from a list (a switch is the list off, on).
enum class SettingChoice {
    InTempUnit,
    LightUnit,
    PressureUnit,
    WindUnit,
    RainUnit,
    LatitudeSouth,
    LongitudeWest,
    RainDisplay,
    Axis,
    OutdoorDisplay,
    PressureDisplay,
    WindDisplay,
    TimeFormat,
    DateFormat,
    DstOn,
    RccOn,
    KeyToneOn,
};

// Where a choice lives: its console byte and the bit of each item in list
// order (0 for the item that is the absence of the others).
struct SettingBits {
    int address;
    std::span<const std::uint8_t> itemBits;
};
SettingBits BitsOf(SettingChoice choice);
std::optional<SettingChoice> SettingChoiceNamed(QStringView name);

// What the user changed of the console's settings. Whatever is not named here
// is written back exactly as it was read, down to the bits no choice owns.
struct SettingsChanges {
    std::map<SettingChoice, int> choices; // item index; one outside the list changes nothing
    std::optional<std::int32_t> TimeZone;
    std::optional<std::int32_t> RainSeasonStart;
    std::optional<std::int32_t> LcdContrast;
    std::optional<std::int32_t> IntervalValue;
    std::optional<std::int32_t> IntervalUnit;
};

// The block the settings write job sends: the block as read with the changes
// applied to its fields and to the bits of each changed choice alone.
StationData SettingsToWrite(const StationData& read, const SettingsChanges& changes);
