#include "mqtt/ReadingPayload.h"

#include "station/RecordJson.h"
#include "station/RecordSets.h"

#include <QJsonDocument>

#include <cstdlib>

QString TimeWithOffset(const QDateTime& when)
{
    // A time given with its own offset keeps it: a record of the hour the clocks
    // go back is told apart by its stored offset, which the zone's rules cannot give.
    const QDateTime local = when.timeSpec() == Qt::OffsetFromUTC ? when : when.toLocalTime();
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
