#include "station/AlarmChanges.h"

#include "station/NoValue.h"
#include "station/Units.h"

namespace {

void SetLimit(const AlarmLimit& limit, double value, StationData& block)
{
    WeatherRecord& record = block.*limit.limits;
    if (limit.kind == LimitKind::Humidity)
        record.*limit.humidity = static_cast<std::int32_t>(value);
    else
        record.*limit.value = static_cast<float>(value);
}

// The console keeps humidities in whole percent and the UV limit raw; every
// other limit in tenths.
void ToConsoleUnits(const AlarmLimit& limit, StationData& block)
{
    if (limit.kind == LimitKind::Humidity || limit.kind == LimitKind::UVIndex)
        return;
    float& value = (block.*limit.limits).*limit.value;
    if (!IsNoValue(value))
        value = static_cast<float>(ToTenths(value));
}

} // namespace

StationData AlarmsToWrite(const StationData& read, const AlarmChanges& changes)
{
    StationData block = read;
    for (const auto& [id, value] : changes.limits)
        SetLimit(AlarmLimitOf(id), value, block);
    for (const AlarmLimit& limit : AlarmLimits())
        ToConsoleUnits(limit, block);
    for (const AlarmChanges::Switch& change : changes.switches)
        block.Alarms.*change.flag = change.on ? 1 : 0;
    block.AlarmHour = changes.AlarmHour.value_or(read.AlarmHour);
    block.AlarmMinute = changes.AlarmMinute.value_or(read.AlarmMinute);
    if (changes.AlarmTimeOn)
        block.AlarmTimeOn = *changes.AlarmTimeOn ? 1 : 0;
    return block;
}
