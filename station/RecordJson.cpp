#include "station/RecordJson.h"

#include "station/NoValue.h"

#include <QByteArray>
#include <QString>

#include <charconv>
#include <iterator>

QJsonValue RecordNumber(float value)
{
    if (IsNoValue(value))
        return QJsonValue::Null;
    char text[32];
    const auto written = std::to_chars(std::begin(text), std::end(text), value);
    return QByteArray(text, written.ptr - text).toDouble();
}

QJsonValue RecordNumber(std::int32_t value)
{
    return IsNoValue(value) ? QJsonValue(QJsonValue::Null) : QJsonValue(value);
}

QJsonValue RecordFieldJson(const WeatherRecord& record, const RecordField& field)
{
    return field.real ? RecordNumber(record.*field.real) : RecordNumber(record.*field.whole);
}

QJsonObject RecordJson(const WeatherRecord& record, std::span<const RecordField> fields)
{
    QJsonObject values;
    for (const RecordField& field : fields)
        values[QString::fromLatin1(field.name)] = RecordFieldJson(record, field);
    return values;
}
