#pragma once

#include <optional>

// Readings in the US units the Weather Underground protocol and its kin
// take, through the program's own converters; a missing reading stays missing.
namespace UsUnits {

std::optional<double> Fahrenheit(const std::optional<double>& celsius);
std::optional<double> MilesPerHour(const std::optional<double>& metresPerSecond);
std::optional<double> Inches(const std::optional<double>& millimetres);
std::optional<double> InchesOfMercury(const std::optional<double>& hectopascals);

} // namespace UsUnits
