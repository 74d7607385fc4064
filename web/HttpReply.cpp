#include "web/HttpReply.h"

#include <QJsonDocument>

HttpReply HttpReply::Json(const QJsonObject& object, int status)
{
    return {status, "application/json", QJsonDocument(object).toJson(QJsonDocument::Compact)};
}

HttpReply HttpReply::Error(const ApiError& error)
{
    QJsonObject object{{QStringLiteral("error"), error.message}};
    if (!error.parameter.isEmpty())
        object[QStringLiteral("parameter")] = error.parameter;
    return Json(object, error.status);
}
