#include "mqtt/ReadingPayload.h"

#include "station/RecordJson.h"
#include "station/RecordSets.h"

#include <QJsonDocument>

#include <cstdlib>

QString TimeWithOffset(const QDateTime& when)
{
    const QDateTime local = when.toLocalTime();
    const int offset = local.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (offset < 0 ? u'-' : u'+')
        + QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QChar(u'0')).arg(minutes % 60, 2, 10, QChar(u'0'));
}

QByteArray ReadingPayload(const WeatherRecord& reading, const QDateTime& when)
{
    QJsonObject json = RecordJson(reading, CurrentFields());
    json[QStringLiteral("Time")] = TimeWithOffset(when);
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}
