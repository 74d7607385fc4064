#include "upload/UsUnits.h"

#include "station/Units.h"

namespace UsUnits {
namespace {

std::optional<double> Converted(const std::optional<double>& value, float (*convert)(float, int), int unit)
{
    if (!value)
        return std::nullopt;
    return static_cast<double>(convert(static_cast<float>(*value), unit));
}

} // namespace

std::optional<double> Fahrenheit(const std::optional<double>& celsius)
{
    return Converted(celsius, &ConvertTemperature, UnitCode::Fahrenheit);
}

std::optional<double> MilesPerHour(const std::optional<double>& metresPerSecond)
{
    return Converted(metresPerSecond, &ConvertWind, UnitCode::MilesPerHour);
}

std::optional<double> Inches(const std::optional<double>& millimetres)
{
    return Converted(millimetres, &ConvertRain, UnitCode::Inch);
}

std::optional<double> InchesOfMercury(const std::optional<double>& hectopascals)
{
    return Converted(hectopascals, &ConvertPressure, UnitCode::InchOfMercury);
}

} // namespace UsUnits
