#include "config/AlarmLimits.h"

#include "texts/InterfaceTexts.h"

#include <array>

namespace {

// Interface texts that start the range warnings.
enum Text : int { PressureLabel = 3001, WindLabel = 3004, RainfallLabel = 3005, HumidityLabel = 3035,
                  TemperatureLabel = 3068 };

using Record = WeatherRecord;
constexpr auto kHigh = &StationData::AlarmHigh;
constexpr auto kLow = &StationData::AlarmLow;

constexpr std::array<AlarmLimitField, 22> kFields = {{
    {1047, 1096, {LimitKind::Humidity, kHigh, nullptr, &Record::InHumi}},
    {1048, 1097, {LimitKind::Humidity, kLow, nullptr, &Record::InHumi}},
    {1098, 1099, {LimitKind::Humidity, kHigh, nullptr, &Record::OutHumi}},
    {1121, 1101, {LimitKind::Humidity, kLow, nullptr, &Record::OutHumi}},
    {1103, 1102, {LimitKind::Temperature, kHigh, &Record::InTemp, nullptr}},
    {1055, 1122, {LimitKind::Temperature, kLow, &Record::InTemp, nullptr}},
    {1057, 1104, {LimitKind::Temperature, kHigh, &Record::OutTemp, nullptr}},
    {1059, 1105, {LimitKind::Temperature, kLow, &Record::OutTemp, nullptr}},
    {1061, 1106, {LimitKind::Temperature, kHigh, &Record::DewPoint, nullptr}},
    {1063, 1107, {LimitKind::Temperature, kLow, &Record::DewPoint, nullptr}},
    {1067, 1109, {LimitKind::Temperature, kLow, &Record::WindChill, nullptr}},
    {1242, 1250, {LimitKind::Temperature, kHigh, &Record::HeatIndex, nullptr}},
    {1069, 1110, {LimitKind::Pressure, kHigh, &Record::RelPressure, nullptr}},
    {1071, 1111, {LimitKind::Pressure, kLow, &Record::RelPressure, nullptr}},
    {1073, 1112, {LimitKind::Pressure, kHigh, &Record::AbsPressure, nullptr}},
    {1075, 1113, {LimitKind::Pressure, kLow, &Record::AbsPressure, nullptr}},
    {1009, 1114, {LimitKind::Wind, kHigh, &Record::Wind, nullptr}},
    {1012, 1117, {LimitKind::Wind, kHigh, &Record::Gust, nullptr}},
    {1085, 1119, {LimitKind::Rain, kHigh, &Record::RainDay, nullptr}},
    {1087, 1120, {LimitKind::Rain, kHigh, &Record::RainRate, nullptr}},
    {1240, 1249, {LimitKind::Light, kHigh, &Record::Light, nullptr}},
    {1241, 0, {LimitKind::UVIndex, kHigh, &Record::UV, nullptr}},
}};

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
    for (const AlarmLimitField& field : kFields)
        texts[field.editId] = AlarmLimitText(field.limit, block);
    return texts;
}

void StoreAlarmLimits(const LimitTexts& texts, StationData& block)
{
    for (const AlarmLimitField& field : kFields)
        StoreAlarmLimit(field.limit, TextOf(texts, field.editId), block);
}

std::optional<AlarmRangeError> FirstAlarmRangeError(const LimitTexts& texts, const StationData& block)
{
    for (const LimitKind kind : {LimitKind::Humidity, LimitKind::Temperature, LimitKind::Pressure, LimitKind::Wind,
                                 LimitKind::Rain, LimitKind::Light, LimitKind::UVIndex}) {
        const AlarmRange range = AlarmRangeOf(kind, block);
        for (const AlarmLimitField& field : kFields) {
            if (field.limit.kind == kind && !AlarmEntryInRange(kind, TextOf(texts, field.editId), range))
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
