#include "upload/JsonReply.h"

#include "upload/ReplyVerdict.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString TextOf(const QJsonObject& object)
{
    for (const char* key : {"description", "message", "error_description"}) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isString())
            return value.toString();
    }
    return {};
}

} // namespace

JsonReply::JsonReply(const QByteArray& body) : m_text(ReplyVerdict::FirstLine(body))
{
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    const QJsonValue error = object.value(QLatin1String("error"));
    if (error.isObject()) {
        const QJsonObject detail = error.toObject();
        m_code = detail.value(QLatin1String("code")).toVariant().toString();
        const QString text = TextOf(detail);
        if (!text.isEmpty())
            m_text = m_code.isEmpty() ? text : m_code + QStringLiteral(": ") + text;
    } else if (error.isString()) {
        m_code = error.toString();
    }
}
