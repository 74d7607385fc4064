#include "web/HistoryRequest.h"

#include "station/OleDate.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

const QString kFrom = QStringLiteral("from");
const QString kTo = QStringLiteral("to");
const QString kFields = QStringLiteral("fields");
const QString kPoints = QStringLiteral("points");
const QString kFormat = QStringLiteral("format");
const QString kUnits = QStringLiteral("units");

ApiError Bad(const QString& parameter, const QString& message)
{
    return {400, parameter, message};
}

std::optional<QDateTime> ParseTime(const QString& text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time.toLocalTime();
}

} // namespace

std::vector<const RecordFields::Field*> HistoryRequest::Readings()
{
    std::vector<const RecordFields::Field*> readings;
    for (const RecordFields::Field& field : RecordFields::kAll)
        if (field.readBack && field.type != RecordFields::Type::DateTime && field.name != RecordFields::Interval)
            readings.push_back(&field);
    return readings;
}

std::variant<HistoryRequest, ApiError> HistoryRequest::Parse(const QUrlQuery& query, const QDateTime& now)
{
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded))
        if (name != kFrom && name != kTo && name != kFields && name != kPoints && name != kFormat && name != kUnits)
            return Bad(name, QStringLiteral("unknown parameter"));

    HistoryRequest request;
    QDateTime to = now.toLocalTime();
    if (query.hasQueryItem(kTo)) {
        const auto parsed = ParseTime(query.queryItemValue(kTo, QUrl::FullyDecoded));
        if (!parsed)
            return Bad(kTo, QStringLiteral("not an ISO 8601 date-time"));
        to = *parsed;
    }
    QDateTime from = to.addDays(-1);
    if (query.hasQueryItem(kFrom)) {
        const auto parsed = ParseTime(query.queryItemValue(kFrom, QUrl::FullyDecoded));
        if (!parsed)
            return Bad(kFrom, QStringLiteral("not an ISO 8601 date-time"));
        from = *parsed;
    }
    if (from >= to)
        return Bad(kFrom, QStringLiteral("must be before to"));
    request.from = OleDate::FromQDateTime(from);
    request.to = OleDate::FromQDateTime(to);

    const std::vector<const RecordFields::Field*> readings = Readings();
    if (query.hasQueryItem(kFields)) {
        const QStringList names = query.queryItemValue(kFields, QUrl::FullyDecoded).split(u',');
        for (const QString& name : names) {
            const RecordFields::Field* field = RecordFields::Find(name);
            if (!field || RecordFields::NameText(field->name) != name
                || std::find(readings.begin(), readings.end(), field) == readings.end())
                return Bad(kFields, QStringLiteral("not a stored reading: %1").arg(name.left(40)));
            if (std::find(request.fields.begin(), request.fields.end(), field) == request.fields.end())
                request.fields.push_back(field);
        }
    } else {
        request.fields = readings;
    }

    if (query.hasQueryItem(kPoints)) {
        bool ok = false;
        request.points = query.queryItemValue(kPoints).toInt(&ok);
        if (!ok || request.points < kFewestPoints || request.points > kMostPoints)
            return Bad(kPoints, QStringLiteral("a whole number from %1 to %2").arg(kFewestPoints).arg(kMostPoints));
    }

    if (query.hasQueryItem(kFormat)) {
        const QString format = query.queryItemValue(kFormat);
        if (format != QStringLiteral("json") && format != QStringLiteral("csv"))
            return Bad(kFormat, QStringLiteral("json or csv"));
        request.csv = format == QStringLiteral("csv");
    }

    if (query.hasQueryItem(kUnits)) {
        const QString units = query.queryItemValue(kUnits);
        if (units != QStringLiteral("base") && units != QStringLiteral("shown"))
            return Bad(kUnits, QStringLiteral("base or shown"));
        request.shownUnits = units == QStringLiteral("shown");
    }
    return request;
}
