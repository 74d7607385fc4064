#include "link/MemoryWrites.h"

#include "station/Decoders.h"
#include "station/StationData.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

constexpr std::uint16_t kSignedMissing = 0x7FFF;
constexpr std::uint16_t kWordMissing = 0xFFFF;
constexpr std::uint8_t kByteMissing = 0xFF;
constexpr std::uint32_t kTripleMissing = 0xFFFFFF;

// Values held in tenths are floats such as 22.999998: round, never truncate.
long ConsoleInteger(float value, float scale) { return std::lround(static_cast<double>(value) * scale); }

std::uint16_t SignedWord(float value, float scale)
{
    return IsNoValue(value) ? kSignedMissing : static_cast<std::uint16_t>(ConsoleInteger(value, scale) & 0xFFFF);
}

std::uint16_t Word(float value, float scale)
{
    return IsNoValue(value) ? kWordMissing : static_cast<std::uint16_t>(ConsoleInteger(value, scale) & 0xFFFF);
}

std::uint32_t Triple(float value, float scale)
{
    return IsNoValue(value) ? kTripleMissing : static_cast<std::uint32_t>(ConsoleInteger(value, scale)) & kTripleMissing;
}

std::uint8_t Humidity(std::int32_t value) { return IsNoValue(value) ? kByteMissing : static_cast<std::uint8_t>(value); }

std::uint8_t LowByte(std::int32_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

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

int UvIndexOfRaw(long raw)
{
    static constexpr long kBounds[] = {99, 540, 1000, 1400, 1843, 2292, 2734, 3138,
                                       3648, 4196, 4707, 5209, 5735, 6276, 6778};
    int index = 0;
    for (const long bound : kBounds) {
        if (raw < bound)
            break;
        ++index;
    }
    return index;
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
    constexpr float kAsHeld = 1.0F;
    MemoryBytes limits;
    limits.Byte(LowByte(block.AlarmHour));
    limits.Byte(LowByte(block.AlarmMinute));
    limits.Word(SignedWord(high.InTemp, kAsHeld));
    limits.Word(SignedWord(low.InTemp, kAsHeld));
    limits.Byte(Humidity(high.InHumi));
    limits.Byte(Humidity(low.InHumi));
    limits.Word(Word(high.AbsPressure, kAsHeld));
    limits.Word(Word(low.AbsPressure, kAsHeld));
    limits.Word(Word(high.RelPressure, kAsHeld));
    limits.Word(Word(low.RelPressure, kAsHeld));
    limits.Word(SignedWord(high.OutTemp, kAsHeld));
    limits.Word(SignedWord(low.OutTemp, kAsHeld));
    limits.Byte(Humidity(high.OutHumi));
    limits.Byte(Humidity(low.OutHumi));
    limits.Word(Word(high.Wind, kAsHeld));
    limits.Word(Word(high.Gust, kAsHeld));
    limits.Word(SignedWord(low.WindChill, kAsHeld));
    limits.Word(SignedWord(high.HeatIndex, kAsHeld));
    limits.Word(SignedWord(high.DewPoint, kAsHeld));
    limits.Word(SignedWord(low.DewPoint, kAsHeld));
    limits.Word(Word(high.RainRate, kAsHeld));
    limits.Word(Word(high.RainDay, kAsHeld));
    limits.Triple(Triple(high.Light, kAsHeld));
    limits.Word(Word(high.UV, kAsHeld));
    return {std::move(switches).At(0x14), std::move(limits).At(0x100)};
}

WritePlan RainTotalsWrites(const StationData& block)
{
    // The console keeps the totals in four copies.
    constexpr int kCopies = 4;
    const WeatherRecord& current = block.Current;
    MemoryBytes totals;
    for (int copy = 0; copy < kCopies; ++copy)
        for (const float value : {current.RainDay, current.RainWeek, current.RainMonth, current.RainYear,
                                  current.RainTotals})
            totals.Word(Word(value, 1.0F));
    return {std::move(totals).At(0x44)};
}

WritePlan MaxMinResetWrites(const StationData& block, double now)
{
    constexpr float kTenths = 10.0F;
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
    bothWords(SignedWord(c.InTemp, kTenths));
    bothBytes(Humidity(c.InHumi));
    bothWords(Word(c.AbsPressure, kTenths));
    bothWords(Word(c.RelPressure, kTenths));
    values.Word(0);
    bothWords(SignedWord(c.OutTemp, kTenths));
    bothBytes(Humidity(c.OutHumi));
    values.Word(Word(c.Wind, kTenths));
    values.Word(Word(c.Gust, kTenths));
    values.Word(SignedWord(c.WindChill, kTenths));
    values.Word(SignedWord(c.HeatIndex, kTenths));
    bothWords(SignedWord(c.DewPoint, kTenths));
    values.Word(Word(c.RainRate, kTenths));
    for (const float rain : {c.RainDay, c.RainWeek, c.RainMonth, c.RainYear})
        values.Word(Word(rain, kTenths));
    values.Triple(Triple(c.Light, kTenths));
    values.Word(IsNoValue(c.UV) ? kWordMissing
                                : static_cast<std::uint16_t>(UvIndexOfRaw(ConsoleInteger(c.UV, kTenths))));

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
