#include "config/AlarmLimits.h"

#include "config/CAlarm.h"

#include <array>

namespace {

using enum AlarmLimitId;
using C = CAlarm;
constexpr std::array<AlarmLimitField, 22> kFields = {{
    {C::InHumiHighEdit, C::InHumiHighUnit, InHumiHigh},
    {C::InHumiLowEdit, C::InHumiLowUnit, InHumiLow},
    {C::OutHumiHighEdit, C::OutHumiHighUnit, OutHumiHigh},
    {C::OutHumiLowEdit, C::OutHumiLowUnit, OutHumiLow},
    {C::InTempHighEdit, C::InTempHighUnit, InTempHigh},
    {C::InTempLowEdit, C::InTempLowUnit, InTempLow},
    {C::OutTempHighEdit, C::OutTempHighUnit, OutTempHigh},
    {C::OutTempLowEdit, C::OutTempLowUnit, OutTempLow},
    {C::DewPointHighEdit, C::DewPointHighUnit, DewPointHigh},
    {C::DewPointLowEdit, C::DewPointLowUnit, DewPointLow},
    {C::WindChillLowEdit, C::WindChillLowUnit, WindChillLow},
    {C::HeatIndexHighEdit, C::HeatIndexHighUnit, HeatIndexHigh},
    {C::RelPressureHighEdit, C::RelPressureHighUnit, RelPressureHigh},
    {C::RelPressureLowEdit, C::RelPressureLowUnit, RelPressureLow},
    {C::AbsPressureHighEdit, C::AbsPressureHighUnit, AbsPressureHigh},
    {C::AbsPressureLowEdit, C::AbsPressureLowUnit, AbsPressureLow},
    {C::WindHighEdit, C::WindHighUnit, WindHigh},
    {C::GustHighEdit, C::GustHighUnit, GustHigh},
    {C::RainDayHighEdit, C::RainDayHighUnit, RainDayHigh},
    {C::RainRateHighEdit, C::RainRateHighUnit, RainRateHigh},
    {C::LightHighEdit, C::LightHighUnit, LightHigh},
    {C::UVHighEdit, 0, UVHigh},
}};

QString TextOf(const LimitTexts& texts, int editId)
{
    const auto found = texts.find(editId);
    return found == texts.end() ? QString() : found->second;
}

} // namespace

std::span<const AlarmLimitField> AlarmLimitFields()
{
    return kFields;
}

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
                return AlarmRangeError{field.editId, kind, range.lowestText, range.highestText};
        }
    }
    return std::nullopt;
}
