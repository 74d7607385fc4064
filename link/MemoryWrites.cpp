#include "link/MemoryWrites.h"

#include "station/Decoders.h"
#include "station/StationData.h"
#include "station/Units.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

constexpr std::uint16_t kSignedMissing = 0x7FFF;
constexpr std::uint16_t kWordMissing = 0xFFFF;
constexpr std::uint16_t kWindLimitMissing = 0x0FFF;
constexpr std::uint8_t kByteMissing = 0xFF;
constexpr std::uint32_t kTripleMissing = 0xFFFFFF;

// How a float becomes the console's integer: readings in base units go to
// tenths; limits and totals the dialogs prepared are held in tenths already.
// Both round: a float such as 22.999998 must not lose a tenth.
using ToConsole = std::int32_t (*)(float);
std::int32_t AsHeld(float tenths)
{
    return static_cast<std::int32_t>(std::lround(static_cast<double>(tenths)));
}

std::uint16_t SignedWord(float value, ToConsole convert)
{
    return IsNoValue(value) ? kSignedMissing : static_cast<std::uint16_t>(convert(value) & 0xFFFF);
}

std::uint16_t Word(float value, ToConsole convert, std::uint16_t missing = kWordMissing)
{
    return IsNoValue(value) ? missing : static_cast<std::uint16_t>(convert(value) & 0xFFFF);
}

std::uint32_t Triple(float value, ToConsole convert)
{
    return IsNoValue(value) ? kTripleMissing : static_cast<std::uint32_t>(convert(value)) & kTripleMissing;
}

std::uint8_t Humidity(std::int32_t value)
{
    return IsNoValue(value) ? kByteMissing : static_cast<std::uint8_t>(value);
}

std::uint8_t LowByte(std::int32_t value)
{
    return static_cast<std::uint8_t>(value & 0xFF);
}

// Console memory is low byte first.
class MemoryBytes {
public:
    void Byte(std::uint8_t value) { m_bytes.push_back(value); }
    void Word(std::uint16_t value)
    {
        Byte(static_cast<std::uint8_t>(value & 0xFF));
        Byte(static_cast<std::uint8_t>(value >> 8));
    }
    void Triple(std::uint32_t value)
    {
        Word(static_cast<std::uint16_t>(value & 0xFFFF));
        Byte(static_cast<std::uint8_t>(value >> 16 & 0xFF));
    }
    void Stamp(const std::array<std::uint8_t, 5>& stamp) { m_bytes.insert(m_bytes.end(), stamp.begin(), stamp.end()); }
    MemoryWrite At(std::uint16_t address) && { return {address, std::move(m_bytes)}; }

private:
    std::vector<std::uint8_t> m_bytes;
};

std::uint8_t Bits(std::initializer_list<std::uint8_t> flagsFromBitZero)
{
    std::uint8_t byte = 0;
    int bit = 0;
    for (const std::uint8_t flag : flagsFromBitZero) {
        if (flag != 0)
            byte = static_cast<std::uint8_t>(byte | 1 << bit);
        ++bit;
    }
    return byte;
}

constexpr int kAlarmTimeBit = 6;

} // namespace

std::array<std::uint8_t, 3> AlarmSwitchBytes(const AlarmSwitches& s)
{
    return {Bits({s.LightHighOn, s.UVIHighOn, s.InTempHighOn, s.InTempLowOn, s.InHumiHighOn, s.InHumiLowOn,
                  s.OutTempHighOn, s.OutTempLowOn}),
            Bits({s.OutHumiHighOn, s.OutHumiLowOn, s.AbsPressureHighOn, s.AbsPressureLowOn, s.RelPressureHighOn,
                  s.RelPressureLowOn, s.WindHighOn, s.GustHighOn}),
            Bits({s.WindChillLowOn, s.DewPointHighOn, s.DewPointLowOn, s.HeatIndexHighOn, s.RainRateHighOn,
                  s.RainDayHighOn, s.StormAlarmOn, s.FlashFloodAlarmOn})};
}

WritePlan SettingsWrites(const StationData& block)
{
    MemoryBytes units;
    for (int address = 0x10; address <= 0x14; ++address)
        units.Byte(block.RawSetting(address));
    MemoryBytes season;
    season.Byte(LowByte(block.RainSeasonStart));
    if (block.IntervalChanged != 0) {
        season.Byte(LowByte(block.IntervalValue));
        season.Byte(LowByte(block.IntervalUnit));
        season.Byte(LowByte(block.LcdContrast)); // the fourth byte is the contrast: keep it as read
    }
    MemoryBytes timeZone;
    timeZone.Byte(LowByte(block.TimeZone));
    return {std::move(units).At(0x10), std::move(season).At(0x18), std::move(timeZone).At(0x1C)};
}

WritePlan AlarmWrites(const StationData& block)
{
    MemoryBytes switches;
    std::uint8_t display = block.RawSetting(0x14);
    display = static_cast<std::uint8_t>(block.AlarmTimeOn != 0 ? display | 1 << kAlarmTimeBit
                                                               : display & ~(1 << kAlarmTimeBit));
    switches.Byte(display);
    for (const std::uint8_t bits : AlarmSwitchBytes(block.Alarms))
        switches.Byte(bits);

    const WeatherRecord& high = block.AlarmHigh;
    const WeatherRecord& low = block.AlarmLow;
    MemoryBytes limits;
    limits.Byte(LowByte(block.AlarmHour));
    limits.Byte(LowByte(block.AlarmMinute));
    // A missing limit goes back with the marker the console reads as missing
    // there (the indoor temperature's is FF FF, the wind's FF 0F).
    limits.Word(Word(high.InTemp, AsHeld));
    limits.Word(Word(low.InTemp, AsHeld));
    limits.Byte(Humidity(high.InHumi));
    limits.Byte(Humidity(low.InHumi));
    limits.Word(Word(high.AbsPressure, AsHeld));
    limits.Word(Word(low.AbsPressure, AsHeld));
    limits.Word(Word(high.RelPressure, AsHeld));
    limits.Word(Word(low.RelPressure, AsHeld));
    limits.Word(SignedWord(high.OutTemp, AsHeld));
    limits.Word(SignedWord(low.OutTemp, AsHeld));
    limits.Byte(Humidity(high.OutHumi));
    limits.Byte(Humidity(low.OutHumi));
    limits.Word(Word(high.Wind, AsHeld, kWindLimitMissing));
    limits.Word(Word(high.Gust, AsHeld, kWindLimitMissing));
    limits.Word(SignedWord(low.WindChill, AsHeld));
    limits.Word(SignedWord(high.HeatIndex, AsHeld));
    limits.Word(SignedWord(high.DewPoint, AsHeld));
    limits.Word(SignedWord(low.DewPoint, AsHeld));
    limits.Word(Word(high.RainRate, AsHeld));
    limits.Word(Word(high.RainDay, AsHeld));
    limits.Triple(Triple(high.Light, AsHeld));
    limits.Word(Word(high.UV, AsHeld));
    return {std::move(switches).At(0x14), std::move(limits).At(0x100)};
}

WritePlan RainTotalsWrites(const StationData& block)
{
    // The console keeps the totals in four copies.
    constexpr int kCopies = 4;
    const WeatherRecord& current = block.Current;
    MemoryBytes totals;
    for (int copy = 0; copy < kCopies; ++copy)
        for (const float value :
             {current.RainDay, current.RainWeek, current.RainMonth, current.RainYear, current.RainTotals})
            totals.Word(Word(value, AsHeld));
    return {std::move(totals).At(0x44)};
}

WritePlan MaxMinResetWrites(const StationData& block, double now)
{
    const WeatherRecord& c = block.Current;
    MemoryBytes values;
    // Where a maximum and a minimum sit side by side, both start at the current value.
    const auto bothWords = [&values](std::uint16_t word) {
        values.Word(word);
        values.Word(word);
    };
    const auto bothBytes = [&values](std::uint8_t byte) {
        values.Byte(byte);
        values.Byte(byte);
    };
    bothWords(SignedWord(c.InTemp, ToTenths));
    bothBytes(Humidity(c.InHumi));
    bothWords(Word(c.AbsPressure, ToTenths));
    bothWords(Word(c.RelPressure, ToTenths));
    values.Word(0);
    bothWords(SignedWord(c.OutTemp, ToTenths));
    bothBytes(Humidity(c.OutHumi));
    values.Word(Word(c.Wind, ToTenths));
    values.Word(Word(c.Gust, ToTenths));
    values.Word(SignedWord(c.WindChill, ToTenths));
    values.Word(SignedWord(c.HeatIndex, ToTenths));
    bothWords(SignedWord(c.DewPoint, ToTenths));
    values.Word(Word(c.RainRate, ToTenths));
    for (const float rain : {c.RainDay, c.RainWeek, c.RainMonth, c.RainYear})
        values.Word(Word(rain, ToTenths));
    values.Triple(Triple(c.Light, ToTenths));
    values.Word(IsNoValue(c.UV) ? kWordMissing : static_cast<std::uint16_t>(UVIndexFromRaw(ToTenths(c.UV))));

    const std::array<std::uint8_t, 5> stamp = DateTimeToStamp(now);
    // Eight stamps with one unused byte after the third, then seventeen in a row.
    MemoryBytes firstStamps;
    for (int index = 0; index < 8; ++index) {
        if (index == 3)
            firstStamps.Byte(0);
        firstStamps.Stamp(stamp);
    }
    MemoryBytes laterStamps;
    for (int index = 0; index < 17; ++index)
        laterStamps.Stamp(stamp);
    return {std::move(values).At(0x130), std::move(firstStamps).At(0x170), std::move(laterStamps).At(0x1A0)};
}
