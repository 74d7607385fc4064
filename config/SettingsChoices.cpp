#include "config/SettingsChoices.h"

#include "station/StationData.h"

#include <algorithm>
#include <span>

namespace {

// Console bits of each list item, in the order of the list.
constexpr std::uint8_t kFahrenheitBit = 0x02;
constexpr std::array<std::uint8_t, 3> kLightBits = {0x04, 0x08, 0x10};
constexpr std::array<std::uint8_t, 3> kPressureBits = {0x20, 0x40, 0x80};
constexpr std::array<std::uint8_t, 5> kWindBits = {0x08, 0x01, 0x04, 0x02, 0x10};
constexpr std::uint8_t kInchBit = 0x20;
constexpr std::uint8_t kLatitudeSouthBit = 0x40;
constexpr std::uint8_t kLongitudeWestBit = 0x80;
constexpr std::array<std::uint8_t, 7> kRainDisplayBits = {0x04, 0x08, 0x10, 0x20, 0x40, 0x01, 0x02};
constexpr std::uint8_t kAxisBit = 0x02;
constexpr std::array<std::uint8_t, 3> kOutdoorDisplayBits = {0x20, 0x40, 0x80};
constexpr std::uint8_t kAbsolutePressureBit = 0x01;
constexpr std::array<std::uint8_t, 3> kWindDisplayBits = {0x04, 0x08, 0x10};
constexpr std::uint8_t kTwelveHourBit = 0x01;
constexpr std::array<std::uint8_t, 3> kDateFormatBits = {0x02, 0x08, 0x04};
constexpr std::uint8_t kDstBit = 0x10;
constexpr std::uint8_t kRccBit = 0x20;
constexpr std::uint8_t kAlarmTimeBit = 0x40; // not ours: the alarm dialog's
constexpr std::uint8_t kKeyToneBit = 0x80;

constexpr int kDayMonthYear = 1;
constexpr int kMonthDayYear = 2;

bool Has(std::uint8_t byte, std::uint8_t bit) { return (byte & bit) != 0; }
std::uint8_t BitIf(bool on, std::uint8_t bit) { return on ? bit : std::uint8_t{0}; }

// The bit of a list index; none for an index outside the list.
std::uint8_t ItemBit(std::span<const std::uint8_t> bits, int index)
{
    return index >= 0 && index < static_cast<int>(bits.size()) ? bits[static_cast<std::size_t>(index)]
                                                               : std::uint8_t{0};
}

// The first item whose bit is set, tried in the order given; `fallback` when none is.
int FirstItemSet(std::uint8_t byte, std::span<const std::uint8_t> bits, std::span<const int> items, int fallback)
{
    for (std::size_t n = 0; n < bits.size(); ++n)
        if (Has(byte, bits[n]))
            return items[n];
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

    const std::uint8_t rain = block.RawSetting(0x12);
    const std::uint8_t display = block.RawSetting(0x13);
    const std::uint8_t clock = block.RawSetting(0x14);
    choices.timeFormat = Has(clock, kTwelveHourBit) ? 1 : 0;
    // DD/MM/YYYY unless the year or the month comes first.
    static constexpr std::array<std::uint8_t, 2> kDateTestBits = {kDateFormatBits[0], kDateFormatBits[2]};
    static constexpr std::array<int, 2> kDateTestItems = {0, kMonthDayYear};
    choices.dateFormat = FirstItemSet(clock, kDateTestBits, kDateTestItems, kDayMonthYear);
    choices.axis = Has(display, kAxisBit) ? 1 : 0;
    static constexpr std::array<int, 3> kFirstThree = {0, 1, 2};
    choices.outdoorDisplay = FirstItemSet(display, kOutdoorDisplayBits, kFirstThree, 0);
    choices.pressureDisplay = Has(display, kAbsolutePressureBit) ? 1 : 0;
    choices.windDisplay = FirstItemSet(display, kWindDisplayBits, kFirstThree, 0);
    // DAY is the default item, so its own bit is not tested.
    static constexpr std::array<int, 6> kRainItems = {1, 2, 3, 4, 5, 6};
    choices.rainDisplay = FirstItemSet(rain, std::span(kRainDisplayBits).subspan(1), kRainItems, 0);
    return choices;
}

std::array<std::uint8_t, 5> SettingsBytes(const SettingsChoices& c, std::uint8_t oldByte14)
{
    const auto units = static_cast<std::uint8_t>(BitIf(c.temperatureUnit == 1, kFahrenheitBit)
                                                 | ItemBit(kLightBits, c.lightUnit)
                                                 | ItemBit(kPressureBits, c.pressureUnit));
    const auto wind = static_cast<std::uint8_t>(ItemBit(kWindBits, c.windUnit) | BitIf(c.rainUnit == 1, kInchBit)
                                                | BitIf(c.latitudeSouth == 1, kLatitudeSouthBit)
                                                | BitIf(c.longitudeWest == 1, kLongitudeWestBit));
    const std::uint8_t rain = ItemBit(kRainDisplayBits, c.rainDisplay);
    const auto display = static_cast<std::uint8_t>(
        BitIf(c.axis == 1, kAxisBit) | ItemBit(kOutdoorDisplayBits, c.outdoorDisplay)
        | BitIf(c.pressureDisplay == 1, kAbsolutePressureBit) | ItemBit(kWindDisplayBits, c.windDisplay));
    const auto clock = static_cast<std::uint8_t>(
        (oldByte14 & kAlarmTimeBit) | BitIf(c.timeFormat == 1, kTwelveHourBit) | ItemBit(kDateFormatBits, c.dateFormat)
        | BitIf(c.dst, kDstBit) | BitIf(c.rcc, kRccBit) | BitIf(c.keyTone, kKeyToneBit));
    return {units, wind, rain, display, clock};
}

void StoreChoices(const SettingsChoices& c, int openedIntervalValue, int openedIntervalUnit, StationData& block)
{
    block.TimeZone = c.timeZoneIndex - 12;
    block.RccOn = c.rcc ? 1 : 0;
    block.KeyToneOn = c.keyTone ? 1 : 0;
    block.DstOn = c.dst ? 1 : 0;
    block.RainSeasonStart = std::clamp(c.rainSeasonIndex + 1, 1, 12);
    // A contrast the list cannot show is written back as the console had it.
    if (c.lcdContrastIndex >= 0)
        block.LcdContrast = std::clamp(c.lcdContrastIndex + kLowestLcdContrast, 0, kHighestLcdContrast);

    if (c.intervalInSeconds) {
        block.IntervalUnit = 1;
        block.IntervalValue = kSecondIntervals[std::clamp(c.secondsIndex, 0, 2)];
    } else {
        block.IntervalUnit = 0;
        block.IntervalValue = std::clamp(c.minuteText.trimmed().toInt(), kLowestMinuteInterval, kHighestMinuteInterval);
    }
    block.IntervalChanged
        = block.IntervalValue != openedIntervalValue || block.IntervalUnit != openedIntervalUnit ? 1 : 0;

    block.Params.InTempUnit = c.temperatureUnit;
    block.Params.LightUnit = c.lightUnit;
    block.Params.PressureUnit = c.pressureUnit;
    block.Params.WindUnit = c.windUnit;
    block.Params.RainUnit = c.rainUnit;
    block.LatitudeSouth = c.latitudeSouth;
    block.LongitudeWest = c.longitudeWest;

    const std::array<std::uint8_t, 5> bytes = SettingsBytes(c, block.RawSetting(0x14));
    for (int n = 0; n < static_cast<int>(bytes.size()); ++n)
        block.SetRawSetting(0x10 + n, bytes[static_cast<std::size_t>(n)]);
}

bool IsValidMinuteInterval(const QString& text)
{
    bool whole = false;
    const int minutes = text.trimmed().toInt(&whole);
    return whole && minutes >= kLowestMinuteInterval && minutes <= kHighestMinuteInterval;
}
