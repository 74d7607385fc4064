#include "station/SettingsChanges.h"

#include <array>

namespace {

constexpr std::array<std::uint8_t, 2> kFahrenheit = {0x00, 0x02};
constexpr std::array<std::uint8_t, 3> kLightUnits = {0x04, 0x08, 0x10};
constexpr std::array<std::uint8_t, 3> kPressureUnits = {0x20, 0x40, 0x80};
constexpr std::array<std::uint8_t, 5> kWindUnits = {0x08, 0x01, 0x04, 0x02, 0x10};
constexpr std::array<std::uint8_t, 2> kInch = {0x00, 0x20};
constexpr std::array<std::uint8_t, 2> kLatitudeSouth = {0x00, 0x40};
constexpr std::array<std::uint8_t, 2> kLongitudeWest = {0x00, 0x80};
constexpr std::array<std::uint8_t, 7> kRainDisplays = {0x04, 0x08, 0x10, 0x20, 0x40, 0x01, 0x02};
constexpr std::array<std::uint8_t, 2> kAxis = {0x00, 0x02};
constexpr std::array<std::uint8_t, 3> kOutdoorDisplays = {0x20, 0x40, 0x80};
constexpr std::array<std::uint8_t, 2> kAbsolutePressure = {0x00, 0x01};
constexpr std::array<std::uint8_t, 3> kWindDisplays = {0x04, 0x08, 0x10};
constexpr std::array<std::uint8_t, 2> kTwelveHour = {0x00, 0x01};
constexpr std::array<std::uint8_t, 3> kDateFormats = {0x02, 0x08, 0x04};
constexpr std::array<std::uint8_t, 2> kDst = {0x00, 0x10};
constexpr std::array<std::uint8_t, 2> kRcc = {0x00, 0x20};
constexpr std::array<std::uint8_t, 2> kKeyTone = {0x00, 0x80};

// A choice, its bits and the block field that mirrors it (if any).
struct ChoiceEntry {
    SettingChoice choice;
    const char* name;
    int address;
    std::span<const std::uint8_t> itemBits;
    void (*storeField)(StationData& block, int item);
};

// In the order of SettingChoice.
constexpr std::array<ChoiceEntry, 17> kChoices = {{
    {SettingChoice::InTempUnit, "InTempUnit", 0x10, kFahrenheit,
     [](StationData& b, int item) { b.Params.InTempUnit = item; }},
    {SettingChoice::LightUnit, "LightUnit", 0x10, kLightUnits,
     [](StationData& b, int item) { b.Params.LightUnit = item; }},
    {SettingChoice::PressureUnit, "PressureUnit", 0x10, kPressureUnits,
     [](StationData& b, int item) { b.Params.PressureUnit = item; }},
    {SettingChoice::WindUnit, "WindUnit", 0x11, kWindUnits, [](StationData& b, int item) { b.Params.WindUnit = item; }},
    {SettingChoice::RainUnit, "RainUnit", 0x11, kInch, [](StationData& b, int item) { b.Params.RainUnit = item; }},
    {SettingChoice::LatitudeSouth, "LatitudeSouth", 0x11, kLatitudeSouth,
     [](StationData& b, int item) { b.LatitudeSouth = item; }},
    {SettingChoice::LongitudeWest, "LongitudeWest", 0x11, kLongitudeWest,
     [](StationData& b, int item) { b.LongitudeWest = item; }},
    {SettingChoice::RainDisplay, "RainDisplay", 0x12, kRainDisplays, nullptr},
    {SettingChoice::Axis, "Axis", 0x13, kAxis, nullptr},
    {SettingChoice::OutdoorDisplay, "OutdoorDisplay", 0x13, kOutdoorDisplays, nullptr},
    {SettingChoice::PressureDisplay, "PressureDisplay", 0x13, kAbsolutePressure, nullptr},
    {SettingChoice::WindDisplay, "WindDisplay", 0x13, kWindDisplays, nullptr},
    {SettingChoice::TimeFormat, "TimeFormat", 0x14, kTwelveHour, nullptr},
    {SettingChoice::DateFormat, "DateFormat", 0x14, kDateFormats, nullptr},
    {SettingChoice::DstOn, "DstOn", 0x14, kDst,
     [](StationData& b, int item) { b.DstOn = static_cast<std::uint8_t>(item); }},
    {SettingChoice::RccOn, "RccOn", 0x14, kRcc,
     [](StationData& b, int item) { b.RccOn = static_cast<std::uint8_t>(item); }},
    {SettingChoice::KeyToneOn, "KeyToneOn", 0x14, kKeyTone,
     [](StationData& b, int item) { b.KeyToneOn = static_cast<std::uint8_t>(item); }},
}};

constexpr bool InChoiceOrder()
{
    for (std::size_t n = 0; n < kChoices.size(); ++n)
        if (static_cast<std::size_t>(kChoices[n].choice) != n)
            return false;
    return true;
}
static_assert(InChoiceOrder());

const ChoiceEntry& EntryOf(SettingChoice choice)
{
    return kChoices[static_cast<std::size_t>(choice)];
}

// Clears the bits of every item of the choice, then sets those of the chosen one.
void ApplyChoice(const ChoiceEntry& entry, int item, StationData& block)
{
    if (item < 0 || item >= static_cast<int>(entry.itemBits.size()))
        return;
    std::uint8_t allItems = 0;
    for (const std::uint8_t bits : entry.itemBits)
        allItems = static_cast<std::uint8_t>(allItems | bits);
    const auto kept = static_cast<std::uint8_t>(block.RawSetting(entry.address) & ~allItems);
    block.SetRawSetting(entry.address,
                        static_cast<std::uint8_t>(kept | entry.itemBits[static_cast<std::size_t>(item)]));
    if (entry.storeField != nullptr)
        entry.storeField(block, item);
}

} // namespace

SettingBits BitsOf(SettingChoice choice)
{
    const ChoiceEntry& entry = EntryOf(choice);
    return {entry.address, entry.itemBits};
}

std::optional<SettingChoice> SettingChoiceNamed(QStringView name)
{
    for (const ChoiceEntry& entry : kChoices)
        if (name == QLatin1StringView(entry.name))
            return entry.choice;
    return std::nullopt;
}

StationData SettingsToWrite(const StationData& read, const SettingsChanges& changes)
{
    StationData block = read;
    for (const auto& [choice, item] : changes.choices)
        ApplyChoice(EntryOf(choice), item, block);
    block.TimeZone = changes.TimeZone.value_or(read.TimeZone);
    block.RainSeasonStart = changes.RainSeasonStart.value_or(read.RainSeasonStart);
    block.LcdContrast = changes.LcdContrast.value_or(read.LcdContrast);
    block.IntervalValue = changes.IntervalValue.value_or(read.IntervalValue);
    block.IntervalUnit = changes.IntervalUnit.value_or(read.IntervalUnit);
    // The interval, its unit and the contrast go to the console together.
    const bool intervalChanged = block.IntervalValue != read.IntervalValue || block.IntervalUnit != read.IntervalUnit
        || block.LcdContrast != read.LcdContrast;
    block.IntervalChanged = intervalChanged ? 1 : 0;
    return block;
}
