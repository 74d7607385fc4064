#include "station/Units.h"

#include "station/NoValue.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kLowestDerived = -40.0F;
constexpr float kHighestDerived = 60.0F;

float DerivedOrNone(double value)
{
    const auto stored = static_cast<float>(value);
    // A humidity of 0 makes the logarithm infinite; a non-number must not pass the range check.
    if (!std::isfinite(stored) || stored > kHighestDerived || stored < kLowestDerived)
        return kNoValue;
    return stored;
}

} // namespace

float ConvertTemperature(float celsius, int unit)
{
    if (IsNoValue(celsius))
        return kNoValue;
    return unit == UnitCode::Fahrenheit ? static_cast<float>(celsius * 1.8 + 32) : celsius;
}

float ConvertPressure(float hectopascal, int unit)
{
    if (IsNoValue(hectopascal))
        return kNoValue;
    switch (unit) {
    case UnitCode::InchOfMercury: return static_cast<float>(hectopascal / 33.8638);
    case UnitCode::MillimetreOfMercury: return static_cast<float>(hectopascal / 1.3333);
    default: return hectopascal;
    }
}

float ConvertRain(float millimetres, int unit)
{
    if (IsNoValue(millimetres))
        return kNoValue;
    return unit == UnitCode::Inch ? static_cast<float>(millimetres * 0.0393700787) : millimetres;
}

float ConvertWind(float metresPerSecond, int unit)
{
    if (IsNoValue(metresPerSecond))
        return kNoValue;
    switch (unit) {
    case UnitCode::KilometresPerHour: return static_cast<float>(metresPerSecond * 3.6);
    case UnitCode::Knot: return static_cast<float>(metresPerSecond * 1.943844);
    case UnitCode::MilesPerHour: return static_cast<float>(metresPerSecond * 2.236936);
    case UnitCode::Beaufort: return static_cast<float>(BeaufortNumber(metresPerSecond));
    default: return metresPerSecond;
    }
}

float ConvertLight(float lux, int unit)
{
    if (IsNoValue(lux))
        return kNoValue;
    switch (unit) {
    case UnitCode::FootCandle: return static_cast<float>(lux / 10.76391);
    case UnitCode::WattsPerSquareMetre: return static_cast<float>(lux / 126.7);
    default: return lux;
    }
}

int BeaufortNumber(float metresPerSecond)
{
    // Single-precision bounds: a speed decoded as 32.6 is exactly the bound 32.6 and gives 12.
    static constexpr std::array<float, 12> kBounds
        = {0.3F, 1.5F, 3.4F, 5.4F, 7.9F, 10.7F, 13.8F, 17.1F, 20.7F, 24.4F, 28.4F, 32.6F};
    return static_cast<int>(std::upper_bound(kBounds.begin(), kBounds.end(), metresPerSecond) - kBounds.begin());
}

std::int32_t UVIndexFromRaw(double raw)
{
    if (raw == kNoValueInt)
        return kNoValueInt;
    const double whole = std::trunc(raw);
    return static_cast<std::int32_t>(std::upper_bound(kUVIndexRawBounds.begin(), kUVIndexRawBounds.end(), whole)
                                     - kUVIndexRawBounds.begin());
}

float DewPoint(float celsius, std::int32_t relativeHumidity)
{
    if (IsNoValue(celsius) || IsNoValue(relativeHumidity))
        return kNoValue;
    const auto vapourPressure = static_cast<float>(6.107 * std::pow(10.0, 7.6 * celsius / (celsius + 240.7)) / 10);
    const auto logRatio
        = static_cast<float>(std::log(static_cast<double>(vapourPressure) * relativeHumidity / 100.0 / 0.61078));
    return DerivedOrNone(241.88 * logRatio / (17.558 - logRatio));
}

float WindChill(float celsius, float metresPerSecond)
{
    if (IsNoValue(celsius) || IsNoValue(metresPerSecond))
        return kNoValue;
    const auto kilometresPerHour = static_cast<float>(metresPerSecond * 3.6);
    if (celsius > 33 || kilometresPerHour < 6.48)
        return DerivedOrNone(celsius);
    const auto root = static_cast<float>(std::sqrt(metresPerSecond));
    return DerivedOrNone(33 - (0.417 * root + 0.55 - 0.0454 * metresPerSecond) * (33 - celsius));
}

std::int32_t ToTenths(float value)
{
    return static_cast<std::int32_t>(std::lround(static_cast<double>(value) * 10.0));
}
