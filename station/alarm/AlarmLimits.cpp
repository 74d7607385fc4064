#include "station/alarm/AlarmLimits.h"

#include "app/InterfaceTexts.h"
#include "station/Units.h"
#include "station/ValueText.h"
#include "station/alarm/EntryNumber.h"

#include <array>

namespace {

// Interface texts that start the range warnings.
enum Text : int { PressureLabel = 3001, WindLabel = 3004, RainfallLabel = 3005, HumidityLabel = 3035,
                  TemperatureLabel = 3068 };

using Record = WeatherRecord;
constexpr auto kHigh = &StationData::AlarmHigh;
constexpr auto kLow = &StationData::AlarmLow;

constexpr std::array<AlarmLimitField, 22> kFields = {{
    {1047, 1096, LimitKind::Humidity, kHigh, nullptr, &Record::InHumi},
    {1048, 1097, LimitKind::Humidity, kLow, nullptr, &Record::InHumi},
    {1098, 1099, LimitKind::Humidity, kHigh, nullptr, &Record::OutHumi},
    {1121, 1101, LimitKind::Humidity, kLow, nullptr, &Record::OutHumi},
    {1103, 1102, LimitKind::Temperature, kHigh, &Record::InTemp, nullptr},
    {1055, 1122, LimitKind::Temperature, kLow, &Record::InTemp, nullptr},
    {1057, 1104, LimitKind::Temperature, kHigh, &Record::OutTemp, nullptr},
    {1059, 1105, LimitKind::Temperature, kLow, &Record::OutTemp, nullptr},
    {1061, 1106, LimitKind::Temperature, kHigh, &Record::DewPoint, nullptr},
    {1063, 1107, LimitKind::Temperature, kLow, &Record::DewPoint, nullptr},
    {1067, 1109, LimitKind::Temperature, kLow, &Record::WindChill, nullptr},
    {1242, 1250, LimitKind::Temperature, kHigh, &Record::HeatIndex, nullptr},
    {1069, 1110, LimitKind::Pressure, kHigh, &Record::RelPressure, nullptr},
    {1071, 1111, LimitKind::Pressure, kLow, &Record::RelPressure, nullptr},
    {1073, 1112, LimitKind::Pressure, kHigh, &Record::AbsPressure, nullptr},
    {1075, 1113, LimitKind::Pressure, kLow, &Record::AbsPressure, nullptr},
    {1009, 1114, LimitKind::Wind, kHigh, &Record::Wind, nullptr},
    {1012, 1117, LimitKind::Wind, kHigh, &Record::Gust, nullptr},
    {1085, 1119, LimitKind::Rain, kHigh, &Record::RainDay, nullptr},
    {1087, 1120, LimitKind::Rain, kHigh, &Record::RainRate, nullptr},
    {1240, 1249, LimitKind::Light, kHigh, &Record::Light, nullptr},
    {1241, 0, LimitKind::UVIndex, kHigh, &Record::UV, nullptr},
}};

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

struct Range {
    double lowest;
    double highest;
    QString lowestText;
    QString highestText;
};

Range Bounds(double lowest, double highest, int decimals)
{
    return {lowest, highest, QString::number(lowest, 'f', decimals), QString::number(highest, 'f', decimals)};
}

Range RangeOf(LimitKind kind, int unit)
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

QString TextOf(const LimitTexts& texts, int editId)
{
    const auto found = texts.find(editId);
    return found == texts.end() ? QString() : found->second;
}

} // namespace

std::span<const AlarmLimitField> AlarmLimitFields() { return kFields; }

LimitTexts AlarmLimitTexts(const StationData& block)
{
    LimitTexts texts;
    for (const AlarmLimitField& field : kFields) {
        const WeatherRecord& limits = block.*field.limits;
        const int unit = UnitOf(field.kind, block);
        const float value = field.value != nullptr ? limits.*field.value : 0.0F;
        switch (field.kind) {
        case LimitKind::Humidity: texts[field.editId] = HumidityText(limits.*field.humidity); break;
        case LimitKind::Temperature:
            texts[field.editId] = TemperatureText(value, unit, ValueTextFlags::Number);
            break;
        case LimitKind::Pressure: texts[field.editId] = PressureText(value, unit, ValueTextFlags::Number); break;
        case LimitKind::Wind: texts[field.editId] = WindText(value, unit, ValueTextFlags::Number); break;
        case LimitKind::Rain: texts[field.editId] = RainText(value, unit, ValueTextFlags::Number); break;
        case LimitKind::Light: texts[field.editId] = LightText(value, unit, ValueTextFlags::Number); break;
        case LimitKind::UVIndex: texts[field.editId] = UVIndexText(value); break;
        }
    }
    return texts;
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

void StoreAlarmLimits(const LimitTexts& texts, StationData& block)
{
    for (const AlarmLimitField& field : kFields) {
        WeatherRecord& limits = block.*field.limits;
        const QString text = TextOf(texts, field.editId);
        if (field.kind == LimitKind::Humidity)
            limits.*field.humidity = LeadingWholeNumber(text);
        else
            limits.*field.value = ConsoleLimit(field.kind, UnitOf(field.kind, block), LeadingNumber(text));
    }
}

std::optional<AlarmRangeError> FirstAlarmRangeError(const LimitTexts& texts, const StationData& block)
{
    for (const LimitKind kind : {LimitKind::Humidity, LimitKind::Temperature, LimitKind::Pressure, LimitKind::Wind,
                                 LimitKind::Rain, LimitKind::Light, LimitKind::UVIndex}) {
        const Range range = RangeOf(kind, UnitOf(kind, block));
        for (const AlarmLimitField& field : kFields) {
            if (field.kind != kind)
                continue;
            const QString text = TextOf(texts, field.editId);
            const double entered = kind == LimitKind::Humidity ? LeadingWholeNumber(text) : LeadingNumber(text);
            if (entered < range.lowest || entered > range.highest)
                return AlarmRangeError{kind, range.lowestText, range.highestText};
        }
    }
    return std::nullopt;
}

QString AlarmGroupLabel(LimitKind kind, const InterfaceTexts& texts)
{
    switch (kind) {
    case LimitKind::Humidity: return texts.Text(HumidityLabel);
    case LimitKind::Temperature: return texts.Text(TemperatureLabel);
    case LimitKind::Pressure: return texts.Text(PressureLabel);
    case LimitKind::Wind: return texts.Text(WindLabel);
    case LimitKind::Rain: return texts.Text(RainfallLabel);
    case LimitKind::Light: return QStringLiteral("Light");
    case LimitKind::UVIndex: return QStringLiteral("UVI");
    }
    return {};
}
