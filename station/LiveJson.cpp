#include "station/LiveJson.h"

#include "station/AlarmSwitchNames.h"
#include "station/RecordJson.h"

#include "station/AlarmLimitRules.h"
#include "station/NoValue.h"
#include "station/OleDate.h"
#include "station/StationData.h"

#include <QJsonValue>

namespace {

QString Key(const char* name)
{
    return QString::fromLatin1(name);
}

// An impossible console stamp decodes as the date-time 0.
QJsonValue LocalDateTime(double when)
{
    if (when == kNoDate || when <= 0.0)
        return QJsonValue::Null;
    const QDateTime dateTime = OleDate::ToQDateTime(when);
    return dateTime.isValid() ? QJsonValue(dateTime.toString(Qt::ISODate)) : QJsonValue(QJsonValue::Null);
}

QJsonValue TimeValue(ExtremeTimes times, const ExtremeTime& when)
{
    if (times == ExtremeTimes::DateTime)
        return LocalDateTime(when.When);
    return QJsonObject{{QStringLiteral("Hour"), when.Hour}, {QStringLiteral("Minute"), when.Minute}};
}

void AddRecordSet(QJsonObject& json, const StationData& block, const RecordSet& set, bool read)
{
    if (!read) {
        json[Key(set.name)] = QJsonValue::Null;
        if (set.timeTable)
            json[Key(set.timeTableName)] = QJsonValue::Null;
        return;
    }
    QJsonObject times;
    for (const RecordField& field : set.fields) {
        if (set.timeTable && field.timeIndex >= 0)
            times[Key(field.name)]
                = TimeValue(set.times, (block.*set.timeTable)[static_cast<std::size_t>(field.timeIndex)]);
    }
    json[Key(set.name)] = RecordJson(block.*set.record, set.fields);
    if (set.timeTable)
        json[Key(set.timeTableName)] = times;
}

QJsonValue LimitValue(const AlarmLimit& limit, const StationData& block)
{
    const WeatherRecord& limits = block.*limit.limits;
    return limit.value ? RecordNumber(limits.*limit.value) : RecordNumber(limits.*limit.humidity);
}

} // namespace

QJsonObject LiveJson(const StationData& block, LiveReads reads)
{
    QJsonObject json;
    for (const RecordSet& set : RecordSets())
        AddRecordSet(json, block, set, set.record == &StationData::Current ? reads.current : reads.records);
    json[QStringLiteral("Settings")] = reads.settings ? QJsonValue(SettingsJson(block)) : QJsonValue(QJsonValue::Null);
    return json;
}

QJsonObject SettingsJson(const StationData& block)
{
    QJsonObject json{
        {QStringLiteral("InTempUnit"), block.Params.InTempUnit},
        {QStringLiteral("PressureUnit"), block.Params.PressureUnit},
        {QStringLiteral("WindUnit"), block.Params.WindUnit},
        {QStringLiteral("RainUnit"), block.Params.RainUnit},
        {QStringLiteral("LightUnit"), block.Params.LightUnit},
        {QStringLiteral("TimeZone"), block.TimeZone},
        {QStringLiteral("IntervalValue"), block.IntervalValue},
        {QStringLiteral("IntervalUnit"), block.IntervalUnit},
        {QStringLiteral("RainSeasonStart"), block.RainSeasonStart},
        {QStringLiteral("LcdContrast"), block.LcdContrast},
        {QStringLiteral("AlarmHour"), block.AlarmHour},
        {QStringLiteral("AlarmMinute"), block.AlarmMinute},
        {QStringLiteral("AlarmTimeOn"), block.AlarmTimeOn != 0},
    };
    for (const NamedAlarmSwitch& alarm : kAlarmSwitchNames)
        json[Key(alarm.name)] = block.Alarms.*alarm.flag != 0;
    QJsonObject high;
    QJsonObject low;
    for (const AlarmLimit& limit : AlarmLimits()) {
        // "AlarmHigh.InTemp": the object, then the quantity.
        const QStringList name = Key(limit.name).split(u'.');
        (limit.limits == &StationData::AlarmHigh ? high : low)[name.constLast()] = LimitValue(limit, block);
    }
    json[QStringLiteral("AlarmHigh")] = high;
    json[QStringLiteral("AlarmLow")] = low;
    return json;
}
