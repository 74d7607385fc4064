#include "tools/simulator/ConsoleSettings.h"

#include <array>
#include <cmath>

namespace ConsoleSettings {
namespace {

constexpr int kRainTotalCount = 5;
constexpr int kRainTotalCopies = 4;

std::uint16_t Tenths(double value)
{
    return static_cast<std::uint16_t>(std::lround(value * 10.0));
}

} // namespace

void WriteFactoryDefaults(ConsoleMemory& memory)
{
    memory.SetByte(kDisplayUnits, 0x28);  // °C, lux, hPa
    memory.SetByte(kWindRainUnits, 0x08); // m/s, mm
    memory.SetByte(kRainSeasonStart, 1);
    SetRecordingInterval(memory, 5, kIntervalUnitMinutes);
    memory.SetByte(kLcdContrast, 27);
    memory.SetByte(kTimeZone, 0);
    memory.Fill(kAlarmSwitches, 3, 0);

    // Alarm time 07:00, then limits in tenths, low byte first.
    memory.SetByte(kAlarmTime, 7);
    memory.SetByte(kAlarmTime + 1, 0);
    memory.SetWord(0x102, 300); // indoor temperature high
    memory.SetWord(0x104, 100); // indoor temperature low
    memory.SetByte(0x106, 80);  // indoor humidity high
    memory.SetByte(0x107, 30);  // indoor humidity low
    memory.SetWord(0x108, 10400);
    memory.SetWord(0x10A, 9600);
    memory.SetWord(0x10C, 10400);
    memory.SetWord(0x10E, 9600);
    memory.SetWord(0x110, 350);
    memory.SetWord(0x112, static_cast<std::uint16_t>(-100));
    memory.SetByte(0x114, 90);
    memory.SetByte(0x115, 20);
    memory.SetWord(0x116, 200); // wind
    memory.SetWord(0x118, 300); // gust
    memory.SetWord(0x11A, static_cast<std::uint16_t>(-150));
    memory.SetWord(0x11C, 400);
    memory.SetWord(0x11E, 250);
    memory.SetWord(0x120, static_cast<std::uint16_t>(-50));
    memory.SetWord(0x122, 500);                                         // rain rate
    memory.SetWord(0x124, 500);                                         // rain of the day
    memory.Write(0x126, std::array<std::uint8_t, 3>{0xA0, 0x86, 0x01}); // light 10000.0 lux
    memory.SetWord(0x129, 10);                                          // UV index
}

std::optional<int> IntervalSeconds(int value, int unit)
{
    if (unit == kIntervalUnitMinutes && value <= 240)
        return value * 60;
    if (unit == kIntervalUnitSeconds && value % 16 == 0)
        return value;
    return std::nullopt;
}

std::optional<int> RecordingInterval(const ConsoleMemory& memory)
{
    return IntervalSeconds(memory.Byte(kIntervalValue), memory.Byte(kIntervalUnit));
}

void SetRecordingInterval(ConsoleMemory& memory, int value, int unit)
{
    memory.SetByte(kIntervalValue, static_cast<std::uint8_t>(value));
    memory.SetByte(kIntervalUnit, static_cast<std::uint8_t>(unit));
}

void WriteStamp(ConsoleMemory& memory, int address, const QDateTime& when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    memory.Write(address,
                 std::array{static_cast<std::uint8_t>(date.year() - 2000), static_cast<std::uint8_t>(date.month()),
                            static_cast<std::uint8_t>(date.day()), static_cast<std::uint8_t>(time.hour()),
                            static_cast<std::uint8_t>(time.minute())});
}

void WriteRainTotals(ConsoleMemory& memory, double day, double week, double month, double year, double total)
{
    WriteRainTotalTenths(memory, {Tenths(day), Tenths(week), Tenths(month), Tenths(year), Tenths(total)});
}

void WriteRainTotalTenths(ConsoleMemory& memory, const std::array<std::uint16_t, 5>& tenths)
{
    for (int copy = 0; copy < kRainTotalCopies; ++copy) {
        for (int i = 0; i < kRainTotalCount; ++i)
            memory.SetWord(kRainTotals + 2 * (copy * kRainTotalCount + i), tenths[static_cast<std::size_t>(i)]);
    }
}

bool TouchesRainTotals(int address, int count)
{
    constexpr int kEnd = kRainTotals + 2 * kRainTotalCount * kRainTotalCopies;
    return address < kEnd && address + count > kRainTotals;
}

std::array<std::uint16_t, 5> RainTotalTenths(const ConsoleMemory& memory)
{
    std::array<std::uint16_t, 5> tenths{};
    for (int i = 0; i < kRainTotalCount; ++i)
        tenths[static_cast<std::size_t>(i)] = memory.Word(kRainTotals + 2 * i);
    return tenths;
}

} // namespace ConsoleSettings
