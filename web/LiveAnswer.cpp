#include "web/LiveAnswer.h"

#include "station/LiveJson.h"
#include "station/RecordSets.h"
#include "station/ValueText.h"
#include "texts/ConsoleStatus.h"
#include "texts/InterfaceTexts.h"
#include "texts/StatusTexts.h"
#include "texts/TextId.h"
#include "web/LiveSnapshot.h"
#include "web/ShownValues.h"

namespace {

QString Key(const char* name)
{
    return QString::fromLatin1(name);
}

QString StateName(ConsoleStatus::State state)
{
    switch (state) {
    case ConsoleStatus::State::Searching: return QStringLiteral("Searching");
    case ConsoleStatus::State::Connected: return QStringLiteral("Connected");
    case ConsoleStatus::State::NotAnswering: return QStringLiteral("NotAnswering");
    case ConsoleStatus::State::NoneFound: return QStringLiteral("NoneFound");
    }
    return {};
}

QString TimeText(const StationData& block, ExtremeTimes times, const ExtremeTime& when)
{
    const TimeFormat format = ConsoleTimeFormat(block);
    return times == ExtremeTimes::DateTime ? DateTimeText(when.When, format)
                                           : TimeOfDayText(when.Hour, when.Minute, format);
}

QJsonObject ShownSets(const StationData& block)
{
    QJsonObject shown;
    for (const RecordSet& set : RecordSets()) {
        QJsonObject values;
        QJsonObject times;
        for (const RecordField& field : set.fields) {
            values[Key(field.name)] = ShownValue(block.*set.record, field, block.Params);
            if (set.timeTable && field.timeIndex >= 0)
                times[Key(field.name)]
                    = TimeText(block, set.times, (block.*set.timeTable)[static_cast<std::size_t>(field.timeIndex)]);
        }
        shown[Key(set.name)] = values;
        if (set.timeTable)
            shown[Key(set.timeTableName)] = times;
    }
    return shown;
}

} // namespace

QJsonObject ConsoleAnswer(const ConsoleStatus& console, const InterfaceTexts& texts)
{
    return {{QStringLiteral("State"), StateName(console.state)},
            {QStringLiteral("Text"), StatusTexts::Console(console, texts, texts.Text(TextId::SelectDevice))}};
}

QJsonObject LiveAnswer(const LiveSnapshot& live, const ConsoleStatus& console, const InterfaceTexts& texts)
{
    QJsonObject answer = LiveJson(live.block);
    answer[QStringLiteral("Time")] = live.readAtUtc.toUTC().toString(Qt::ISODate);
    answer[QStringLiteral("Console")] = ConsoleAnswer(console, texts);
    answer[QStringLiteral("Shown")] = ShownSets(live.block);
    return answer;
}

QJsonObject RecordsAnswer(const LiveSnapshot& live)
{
    const QJsonObject all = LiveJson(live.block);
    QJsonObject records;
    for (const RecordSet& set : RecordSets()) {
        if (!set.timeTable)
            continue;
        records[Key(set.name)] = all[Key(set.name)];
        records[Key(set.timeTableName)] = all[Key(set.timeTableName)];
    }
    records[QStringLiteral("Time")] = live.readAtUtc.toUTC().toString(Qt::ISODate);
    return records;
}
