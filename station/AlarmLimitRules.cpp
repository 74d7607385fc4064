#include "station/AlarmLimitRules.h"

#include "station/EntryNumber.h"
#include "station/Units.h"
#include "station/ValueText.h"

#include <array>

namespace {

// Tenths of m/s at the lower bound of Beaufort 0 to 11; any other number is 12.
constexpr std::array<int, 12> kBeaufortLowerTenths = {0, 15, 34, 54, 79, 107, 138, 171, 207, 244, 284, 326};
constexpr int kBeaufortTwelveTenths = 369;

int UnitOf(LimitKind kind, const StationData& block)
{
    switch (kind) {
    case LimitKind::Temperature: return block.Params.InTempUnit;
    case LimitKind::Pressure: return block.Params.PressureUnit;
    case LimitKind::Wind: return block.Params.WindUnit;
    case LimitKind::Rain: return block.Params.RainUnit;
    case LimitKind::Light: return block.Params.LightUnit;
    default: return 0;
    }
}

double FromDisplayUnit(LimitKind kind, int unit, double value)
{
    switch (kind) {
    case LimitKind::Temperature: return unit == UnitCode::Fahrenheit ? (value - 32) / 1.8 : value;
    case LimitKind::Pressure:
        if (unit == UnitCode::InchOfMercury)
            return value * 33.8638;
        return unit == UnitCode::MillimetreOfMercury ? value * 1.3333 : value;
    case LimitKind::Wind:
        switch (unit) {
        case UnitCode::KilometresPerHour: return value / 3.6;
        case UnitCode::MilesPerHour: return value / 2.236936;
        case UnitCode::Knot: return value / 1.943844;
        default: return value;
        }
    case LimitKind::Rain: return unit == UnitCode::Inch ? value / 0.0393700787 : value;
    case LimitKind::Light:
        if (unit == UnitCode::FootCandle)
            return value * 10.76391;
        return unit == UnitCode::WattsPerSquareMetre ? value * 126.7 : value;
    default: return value;
    }
}

// A limit entry as the console keeps it.
float ConsoleLimit(LimitKind kind, int unit, double entered)
{
    if (kind == LimitKind::UVIndex) {
        const auto index = static_cast<int>(entered);
        if (index == 0)
            return 0.0F;
        const bool listed = index >= 1 && index < static_cast<int>(kUVIndexRawBounds.size());
        return static_cast<float>(kUVIndexRawBounds[listed ? static_cast<std::size_t>(index - 1)
                                                           : kUVIndexRawBounds.size() - 1]);
    }
    if (kind == LimitKind::Wind && unit == UnitCode::Beaufort) {
        const auto number = static_cast<int>(entered);
        const bool listed = number >= 0 && number < static_cast<int>(kBeaufortLowerTenths.size());
        return static_cast<float>(listed ? kBeaufortLowerTenths[static_cast<std::size_t>(number)]
                                         : kBeaufortTwelveTenths);
    }
    return static_cast<float>(ToTenths(static_cast<float>(FromDisplayUnit(kind, unit, entered))));
}

AlarmRange Bounds(double lowest, double highest, int decimals)
{
    return {lowest, highest, QString::number(lowest, 'f', decimals), QString::number(highest, 'f', decimals)};
}

AlarmRange RangeOf(LimitKind kind, int unit)
{
    switch (kind) {
    case LimitKind::Humidity: return Bounds(1, 99, 0);
    case LimitKind::Temperature: return Bounds(-40, unit == UnitCode::Fahrenheit ? 140 : 60, 0);
    case LimitKind::Pressure:
        if (unit == UnitCode::InchOfMercury)
            return Bounds(14.765, 32.483, 3);
        return unit == UnitCode::MillimetreOfMercury ? Bounds(375, 825, 0) : Bounds(500, 1100, 0);
    case LimitKind::Wind: {
        static constexpr std::array<double, 5> kHighest = {50, 180, 97, 112, 12}; // by wind unit code
        const bool known = unit >= 0 && unit < static_cast<int>(kHighest.size());
        return Bounds(0, kHighest[known ? static_cast<std::size_t>(unit) : 0], 0);
    }
    case LimitKind::Rain: return Bounds(0, unit == UnitCode::Inch ? 39.73 : 1000, 2);
    case LimitKind::Light:
        if (unit == UnitCode::FootCandle)
            return Bounds(0, 27870, 0);
        return Bounds(0, unit == UnitCode::WattsPerSquareMetre ? 2367 : 300000, 0);
    case LimitKind::UVIndex: return Bounds(0, 15, 0);
    }
    return Bounds(0, 0, 0);
}

} // namespace

QString AlarmLimitText(const AlarmLimit& limit, const StationData& block)
{
    const WeatherRecord& limits = block.*limit.limits;
    const int unit = UnitOf(limit.kind, block);
    const float value = limit.value != nullptr ? limits.*limit.value : 0.0F;
    switch (limit.kind) {
    case LimitKind::Humidity: return HumidityText(limits.*limit.humidity);
    case LimitKind::Temperature: return TemperatureText(value, unit, ValueTextFlags::Number);
    case LimitKind::Pressure: return PressureText(value, unit, ValueTextFlags::Number);
    case LimitKind::Wind: return WindText(value, unit, ValueTextFlags::Number);
    case LimitKind::Rain: return RainText(value, unit, ValueTextFlags::Number);
    case LimitKind::Light: return LightText(value, unit, ValueTextFlags::Number);
    case LimitKind::UVIndex: return UVIndexText(value);
    }
    return {};
}

QString AlarmUnitLabel(LimitKind kind, const StationData& block)
{
    const int unit = UnitOf(kind, block);
    switch (kind) {
    case LimitKind::Humidity: return QStringLiteral("%");
    case LimitKind::Temperature: return TemperatureUnitLabel(unit);
    case LimitKind::Pressure: return PressureUnitLabel(unit);
    case LimitKind::Wind: return WindUnitLabel(unit);
    case LimitKind::Rain: return RainUnitLabel(unit);
    case LimitKind::Light: return LightUnitLabel(unit);
    case LimitKind::UVIndex: return QStringLiteral("uW/m2");
    }
    return {};
}

void StoreAlarmLimit(const AlarmLimit& limit, const QString& entry, StationData& block)
{
    WeatherRecord& limits = block.*limit.limits;
    if (limit.kind == LimitKind::Humidity)
        limits.*limit.humidity = LeadingWholeNumber(entry);
    else
        limits.*limit.value = ConsoleLimit(limit.kind, UnitOf(limit.kind, block), LeadingNumber(entry));
}

AlarmRange AlarmRangeOf(LimitKind kind, const StationData& block) { return RangeOf(kind, UnitOf(kind, block)); }

bool AlarmEntryInRange(LimitKind kind, const QString& entry, const AlarmRange& range)
{
    const double entered = kind == LimitKind::Humidity ? LeadingWholeNumber(entry) : LeadingNumber(entry);
    return entered >= range.lowest && entered <= range.highest;
}
