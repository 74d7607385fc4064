#pragma once

#include <QString>

#include <cstdint>

struct StationData;

// What a value text holds: the number (or its missing text), the unit label,
// or both with one blank between them.
namespace ValueTextFlags {
inline constexpr int Unit = 0x1;
inline constexpr int Number = 0x2;
inline constexpr int NumberAndUnit = Number | Unit;
} // namespace ValueTextFlags

// The console's clock display, bit 0 of its settings byte 0x14.
enum class TimeFormat { TwentyFourHour, TwelveHour };
TimeFormat ConsoleTimeFormat(const StationData& block);

// Unit labels of the unit codes in Units.h; an unknown code gives the base unit's label.
QString TemperatureUnitLabel(int unit);
QString PressureUnitLabel(int unit);
QString WindUnitLabel(int unit);
QString RainUnitLabel(int unit);
QString LightUnitLabel(int unit);

// A reading in base units as shown in the given unit; 65535 shows as "--.-".
QString TemperatureText(float celsius, int unit, int flags);
QString PressureText(float hectopascal, int unit, int flags);
QString WindText(float metresPerSecond, int unit, int flags);
QString RainText(float millimetres, int unit, int flags);
QString LightText(float lux, int unit, int flags);

// Whole numbers without a unit; 65535 shows as "--".
QString HumidityText(std::int32_t humidity);
QString UVIndexText(double rawUV); // the index of a raw UV value (see UVIndexFromRaw)

// The local short date and the time of a date-time; 65535 shows as "------------".
QString DateTimeText(double dateTime, TimeFormat format);
// "hh : mm" (with AM/PM in 12-hour format); an hour above 24 or a minute above 60 shows as "------".
QString TimeOfDayText(int hour, int minute, TimeFormat format);
