#include "config/AlarmLimits.h"

#include "texts/InterfaceTexts.h"

#include <array>

namespace {

// Interface texts that start the range warnings.
enum Text : int { PressureLabel = 3001, WindLabel = 3004, RainfallLabel = 3005, HumidityLabel = 3035,
                  TemperatureLabel = 3068 };

using enum AlarmLimitId;
constexpr std::array<AlarmLimitField, 22> kFields = {{
    {1047, 1096, InHumiHigh},      {1048, 1097, InHumiLow},       {1098, 1099, OutHumiHigh},
    {1121, 1101, OutHumiLow},      {1103, 1102, InTempHigh},      {1055, 1122, InTempLow},
    {1057, 1104, OutTempHigh},     {1059, 1105, OutTempLow},      {1061, 1106, DewPointHigh},
    {1063, 1107, DewPointLow},     {1067, 1109, WindChillLow},    {1242, 1250, HeatIndexHigh},
    {1069, 1110, RelPressureHigh}, {1071, 1111, RelPressureLow},  {1073, 1112, AbsPressureHigh},
    {1075, 1113, AbsPressureLow},  {1009, 1114, WindHigh},        {1012, 1117, GustHigh},
    {1085, 1119, RainDayHigh},     {1087, 1120, RainRateHigh},    {1240, 1249, LightHigh},
    {1241, 0, UVHigh},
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
        texts[field.editId] = AlarmLimitText(AlarmLimitOf(field.limit), block);
    return texts;
}

std::map<AlarmLimitId, double> ChangedAlarmLimits(const LimitTexts& shown, const LimitTexts& entered,
                                                  const StationData& read)
{
    std::map<AlarmLimitId, double> changed;
    for (const AlarmLimitField& field : kFields) {
        const QString text = TextOf(entered, field.editId);
        if (text != TextOf(shown, field.editId))
            changed[field.limit] = AlarmLimitFromEntry(AlarmLimitOf(field.limit), text, read);
    }
    return changed;
}

std::optional<AlarmRangeError> FirstAlarmRangeError(const LimitTexts& texts, const StationData& block)
{
    for (const LimitKind kind : {LimitKind::Humidity, LimitKind::Temperature, LimitKind::Pressure, LimitKind::Wind,
                                 LimitKind::Rain, LimitKind::Light, LimitKind::UVIndex}) {
        const AlarmRange range = AlarmRangeOf(kind, block);
        for (const AlarmLimitField& field : kFields) {
            if (AlarmLimitOf(field.limit).kind == kind && !AlarmEntryInRange(kind, TextOf(texts, field.editId), range))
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
