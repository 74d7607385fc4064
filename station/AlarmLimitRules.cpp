#include "station/AlarmLimitRules.h"

#include "station/EntryNumber.h"
#include "station/Units.h"
#include "station/ValueText.h"

#include <array>
#include <cmath>

namespace {

// Tenths of m/s at the lower bound of Beaufort 0 to 12: a stored limit shows
// as the number it was entered as, so a Save without edits leaves it alone.
constexpr std::array<int, 13> kBeaufortLowerTenths = {0, 3, 15, 34, 54, 79, 107, 138, 171, 207, 244, 284, 326};

using Record = WeatherRecord;
constexpr auto kHigh = &StationData::AlarmHigh;
constexpr auto kLow = &StationData::AlarmLow;

// In the order of AlarmLimitId.
constexpr std::array<AlarmLimit, 22> kLimits = {{
    {AlarmLimitId::InHumiHigh, "AlarmHigh.InHumi", LimitKind::Humidity, kHigh, nullptr, &Record::InHumi},
    {AlarmLimitId::InHumiLow, "AlarmLow.InHumi", LimitKind::Humidity, kLow, nullptr, &Record::InHumi},
    {AlarmLimitId::OutHumiHigh, "AlarmHigh.OutHumi", LimitKind::Humidity, kHigh, nullptr, &Record::OutHumi},
    {AlarmLimitId::OutHumiLow, "AlarmLow.OutHumi", LimitKind::Humidity, kLow, nullptr, &Record::OutHumi},
    {AlarmLimitId::InTempHigh, "AlarmHigh.InTemp", LimitKind::Temperature, kHigh, &Record::InTemp, nullptr},
    {AlarmLimitId::InTempLow, "AlarmLow.InTemp", LimitKind::Temperature, kLow, &Record::InTemp, nullptr},
    {AlarmLimitId::OutTempHigh, "AlarmHigh.OutTemp", LimitKind::Temperature, kHigh, &Record::OutTemp, nullptr},
    {AlarmLimitId::OutTempLow, "AlarmLow.OutTemp", LimitKind::Temperature, kLow, &Record::OutTemp, nullptr},
    {AlarmLimitId::DewPointHigh, "AlarmHigh.DewPoint", LimitKind::Temperature, kHigh, &Record::DewPoint, nullptr},
    {AlarmLimitId::DewPointLow, "AlarmLow.DewPoint", LimitKind::Temperature, kLow, &Record::DewPoint, nullptr},
    {AlarmLimitId::WindChillLow, "AlarmLow.WindChill", LimitKind::Temperature, kLow, &Record::WindChill, nullptr},
    {AlarmLimitId::HeatIndexHigh, "AlarmHigh.HeatIndex", LimitKind::Temperature, kHigh, &Record::HeatIndex, nullptr},
    {AlarmLimitId::RelPressureHigh, "AlarmHigh.RelPressure", LimitKind::Pressure, kHigh, &Record::RelPressure, nullptr},
    {AlarmLimitId::RelPressureLow, "AlarmLow.RelPressure", LimitKind::Pressure, kLow, &Record::RelPressure, nullptr},
    {AlarmLimitId::AbsPressureHigh, "AlarmHigh.AbsPressure", LimitKind::Pressure, kHigh, &Record::AbsPressure, nullptr},
    {AlarmLimitId::AbsPressureLow, "AlarmLow.AbsPressure", LimitKind::Pressure, kLow, &Record::AbsPressure, nullptr},
    {AlarmLimitId::WindHigh, "AlarmHigh.Wind", LimitKind::Wind, kHigh, &Record::Wind, nullptr},
    {AlarmLimitId::GustHigh, "AlarmHigh.Gust", LimitKind::Wind, kHigh, &Record::Gust, nullptr},
    {AlarmLimitId::RainDayHigh, "AlarmHigh.RainDay", LimitKind::Rain, kHigh, &Record::RainDay, nullptr},
    {AlarmLimitId::RainRateHigh, "AlarmHigh.RainRate", LimitKind::Rain, kHigh, &Record::RainRate, nullptr},
    {AlarmLimitId::LightHigh, "AlarmHigh.Light", LimitKind::Light, kHigh, &Record::Light, nullptr},
    {AlarmLimitId::UVHigh, "AlarmHigh.UV", LimitKind::UVIndex, kHigh, &Record::UV, nullptr},
}};

constexpr std::array<AlarmHighLowPair, 7> kHighLowPairs = {{
    {AlarmLimitId::InHumiHigh, AlarmLimitId::InHumiLow},
    {AlarmLimitId::OutHumiHigh, AlarmLimitId::OutHumiLow},
    {AlarmLimitId::InTempHigh, AlarmLimitId::InTempLow},
    {AlarmLimitId::OutTempHigh, AlarmLimitId::OutTempLow},
    {AlarmLimitId::DewPointHigh, AlarmLimitId::DewPointLow},
    {AlarmLimitId::RelPressureHigh, AlarmLimitId::RelPressureLow},
    {AlarmLimitId::AbsPressureHigh, AlarmLimitId::AbsPressureLow},
}};

constexpr bool InIdOrder()
{
    for (std::size_t n = 0; n < kLimits.size(); ++n)
        if (static_cast<std::size_t>(kLimits[n].id) != n)
            return false;
    return true;
}
static_assert(InIdOrder());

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

// The class a typed number names, counted from 0; any number outside 0..count-1
// names the last class. The entry is cut to a whole number first.
std::size_t ClassOf(double entered, std::size_t count)
{
    const double whole = std::trunc(entered);
    return whole >= 0 && whole < static_cast<double>(count) ? static_cast<std::size_t>(whole) : count - 1;
}

// The raw UV of a UV index: 0 for 0, else the lower bound of the index.
double UVRawOfIndex(double entered)
{
    const std::size_t index = ClassOf(entered, kUVIndexRawBounds.size() + 1);
    return index == 0 ? 0.0 : kUVIndexRawBounds[index - 1];
}

// A limit entry as the console keeps it, in the block's own units.
double ConsoleLimit(LimitKind kind, int unit, double entered)
{
    if (kind == LimitKind::UVIndex)
        return UVRawOfIndex(entered);
    const int tenths = kind == LimitKind::Wind && unit == UnitCode::Beaufort
        ? kBeaufortLowerTenths[ClassOf(entered, kBeaufortLowerTenths.size())]
        : ToTenths(static_cast<float>(FromDisplayUnit(kind, unit, entered)));
    return tenths / 10.0;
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

std::span<const AlarmLimit> AlarmLimits()
{
    return kLimits;
}

const AlarmLimit& AlarmLimitOf(AlarmLimitId id)
{
    return kLimits[static_cast<std::size_t>(id)];
}

std::optional<AlarmLimitId> AlarmLimitNamed(QStringView name)
{
    for (const AlarmLimit& limit : kLimits)
        if (name == QLatin1StringView(limit.name))
            return limit.id;
    return std::nullopt;
}

double AlarmLimitFromEntry(const AlarmLimit& limit, const QString& entry, const StationData& block)
{
    if (limit.kind == LimitKind::Humidity)
        return LeadingWholeNumber(entry);
    return AlarmLimitFromNumber(limit, LeadingNumber(entry), block);
}

double AlarmLimitFromNumber(const AlarmLimit& limit, double entered, const StationData& block)
{
    if (limit.kind == LimitKind::Humidity)
        return std::trunc(entered);
    return ConsoleLimit(limit.kind, UnitOf(limit.kind, block), entered);
}

AlarmRange AlarmRangeOf(LimitKind kind, const StationData& block)
{
    return RangeOf(kind, UnitOf(kind, block));
}

bool AlarmEntryInRange(LimitKind kind, const QString& entry, const AlarmRange& range)
{
    return AlarmNumberInRange(kind == LimitKind::Humidity ? LeadingWholeNumber(entry) : LeadingNumber(entry), range);
}

bool AlarmNumberInRange(double entered, const AlarmRange& range)
{
    return entered >= range.lowest && entered <= range.highest;
}

std::span<const AlarmHighLowPair> AlarmHighLowPairs()
{
    return kHighLowPairs;
}

std::optional<AlarmHighLowPair> FirstHighBelowLow(const std::function<double(AlarmLimitId)>& valueOf)
{
    for (const AlarmHighLowPair& pair : kHighLowPairs)
        if (valueOf(pair.high) < valueOf(pair.low))
            return pair;
    return std::nullopt;
}
