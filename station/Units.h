#pragma once

#include <array>
#include <cstdint>

// Unit codes as the console and the Param row keep them.
namespace UnitCode {
enum Temperature : int { Celsius = 0, Fahrenheit = 1 };
enum Pressure : int { Hectopascal = 0, InchOfMercury = 1, MillimetreOfMercury = 2 };
enum Wind : int { MetresPerSecond = 0, KilometresPerHour = 1, Knot = 2, MilesPerHour = 3, Beaufort = 4 };
enum Rain : int { Millimetre = 0, Inch = 1 };
enum Light : int { FootCandle = 0, Lux = 1, WattsPerSquareMetre = 2 };
} // namespace UnitCode

// Converters from the base units (°C, hPa, m/s, mm, lux) to a unit code. A
// missing value stays missing (65535); an unknown code returns the base value.
// Results are single precision, as every display shows them.
float ConvertTemperature(float celsius, int unit);
float ConvertPressure(float hectopascal, int unit);
float ConvertRain(float millimetres, int unit);
float ConvertWind(float metresPerSecond, int unit); // the Beaufort number for UnitCode::Beaufort
float ConvertLight(float lux, int unit);

// Beaufort number 0..12 of a wind speed in m/s.
int BeaufortNumber(float metresPerSecond);

// UV index 0..15 from the console's raw UV integer (ten times a decoded item-list
// UV; a history record's UV as stored). The raw value 65535 gives the missing 65535.
// kUVIndexRawBounds[i] is the lowest raw value of index i + 1.
inline constexpr std::array<int, 15> kUVIndexRawBounds
    = {99, 540, 1000, 1400, 1843, 2292, 2734, 3138, 3648, 4196, 4707, 5209, 5735, 6276, 6778};
std::int32_t UVIndexFromRaw(double raw);

// Derived quantities of a history record; missing inputs or a result outside
// -40..60 °C give the missing 65535.
float DewPoint(float celsius, std::int32_t relativeHumidity);
float WindChill(float celsius, float metresPerSecond);

// A value as the console stores it, in tenths, rounded to the nearest tenth
// (2.3 gives 23, -2.3 gives -23; a float's binary error never drops a tenth).
std::int32_t ToTenths(float value);
