#include "config/SettingsChoices.h"

#include "station/StationData.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The first of `items` whose bit is set in the choice's console byte, tried
// in the order given; `fallback` when none is.
int ItemShown(const StationData& block, SettingChoice choice, std::initializer_list<int> items, int fallback)
{
    const SettingBits bits = BitsOf(choice);
    const std::uint8_t byte = block.RawSetting(bits.address);
    for (const int item : items)
        if ((byte & bits.itemBits[static_cast<std::size_t>(item)]) != 0)
            return item;
    return fallback;
}

int IndexInRange(int value, int lowest, int highest, int fallback)
{
    return value >= lowest && value <= highest ? value - lowest : fallback;
}

int SecondsIndex(int seconds)
{
    const auto* found = std::find(std::begin(kSecondIntervals), std::end(kSecondIntervals), seconds);
    return found == std::end(kSecondIntervals) ? 0 : static_cast<int>(found - std::begin(kSecondIntervals));
}

bool IntervalDiffers(const SettingsChoices& opened, const SettingsChoices& now)
{
    if (now.intervalInSeconds != opened.intervalInSeconds)
        return true;
    return now.intervalInSeconds ? now.secondsIndex != opened.secondsIndex : now.minuteText != opened.minuteText;
}

void StoreInterval(const SettingsChoices& now, SettingsChanges& changes)
{
    changes.IntervalUnit = now.intervalInSeconds ? 1 : 0;
    changes.IntervalValue = now.intervalInSeconds
        ? kSecondIntervals[std::clamp(now.secondsIndex, 0, 2)]
        : std::clamp(now.minuteText.trimmed().toInt(), kLowestMinuteInterval, kHighestMinuteInterval);
}

} // namespace

SettingsChoices ChoicesFromStation(const StationData& block)
{
    SettingsChoices choices;
    choices.timeZoneIndex = IndexInRange(block.TimeZone, -12, 12, choices.timeZoneIndex);
    choices.rainSeasonIndex = IndexInRange(block.RainSeasonStart, 1, 12, choices.rainSeasonIndex);
    choices.lcdContrastIndex = IndexInRange(block.LcdContrast, kLowestLcdContrast, kHighestLcdContrast, -1);

    choices.intervalInSeconds = block.IntervalUnit == 1;
    if (choices.intervalInSeconds)
        choices.secondsIndex = SecondsIndex(block.IntervalValue);
    else
        choices.minuteText = QString::number(block.IntervalValue);

    choices.keyTone = block.KeyToneOn != 0;
    choices.dst = block.DstOn != 0;
    choices.rcc = block.RccOn != 0;
    choices.latitudeSouth = block.LatitudeSouth;
    choices.longitudeWest = block.LongitudeWest;

    choices.temperatureUnit = block.Params.InTempUnit;
    choices.lightUnit = block.Params.LightUnit;
    choices.pressureUnit = block.Params.PressureUnit;
    choices.windUnit = block.Params.WindUnit;
    choices.rainUnit = block.Params.RainUnit;

    using enum SettingChoice;
    choices.timeFormat = ItemShown(block, TimeFormat, {1}, 0);
    // DD/MM/YYYY unless the year or the month comes first.
    choices.dateFormat = ItemShown(block, DateFormat, {0, 2}, 1);
    choices.axis = ItemShown(block, Axis, {1}, 0);
    choices.outdoorDisplay = ItemShown(block, OutdoorDisplay, {0, 1, 2}, 0);
    choices.pressureDisplay = ItemShown(block, PressureDisplay, {1}, 0);
    choices.windDisplay = ItemShown(block, WindDisplay, {0, 1, 2}, 0);
    // DAY is the default item, so its own bit is not tested.
    choices.rainDisplay = ItemShown(block, RainDisplay, {1, 2, 3, 4, 5, 6}, 0);
    return choices;
}

SettingsChanges ChangedSettings(const SettingsChoices& opened, const SettingsChoices& now)
{
    SettingsChanges changes;
    const auto choose = [&]<typename Item>(SettingChoice choice, Item SettingsChoices::*item) {
        if (now.*item != opened.*item)
            changes.choices[choice] = static_cast<int>(now.*item);
    };
    using enum SettingChoice;
    using C = SettingsChoices;
    choose(InTempUnit, &C::temperatureUnit);
    choose(PressureUnit, &C::pressureUnit);
    choose(LightUnit, &C::lightUnit);
    choose(WindUnit, &C::windUnit);
    choose(RainUnit, &C::rainUnit);
    choose(LatitudeSouth, &C::latitudeSouth);
    choose(LongitudeWest, &C::longitudeWest);
    choose(DateFormat, &C::dateFormat);
    choose(TimeFormat, &C::timeFormat);
    choose(Axis, &C::axis);
    choose(OutdoorDisplay, &C::outdoorDisplay);
    choose(PressureDisplay, &C::pressureDisplay);
    choose(WindDisplay, &C::windDisplay);
    choose(RainDisplay, &C::rainDisplay);
    choose(KeyToneOn, &C::keyTone);
    choose(DstOn, &C::dst);
    choose(RccOn, &C::rcc);

    if (now.timeZoneIndex != opened.timeZoneIndex)
        changes.TimeZone = now.timeZoneIndex - 12;
    if (now.rainSeasonIndex != opened.rainSeasonIndex)
        changes.RainSeasonStart = std::clamp(now.rainSeasonIndex + 1, 1, 12);
    // A contrast the list cannot show stays as the console had it.
    if (now.lcdContrastIndex != opened.lcdContrastIndex && now.lcdContrastIndex >= 0)
        changes.LcdContrast = std::clamp(now.lcdContrastIndex + kLowestLcdContrast, 0, kHighestLcdContrast);
    if (IntervalDiffers(opened, now))
        StoreInterval(now, changes);
    return changes;
}

bool IsValidMinuteInterval(const QString& text)
{
    bool whole = false;
    const int minutes = text.trimmed().toInt(&whole);
    return whole && minutes >= kLowestMinuteInterval && minutes <= kHighestMinuteInterval;
}
