#include "mqtt/MqttTopics.h"

namespace {

const QString kUnnamed = QStringLiteral("station");

} // namespace

QString TopicLevel(const QString& consoleName)
{
    QString level = consoleName.trimmed();
    for (QChar& c : level)
        if (c == u'/' || c == u'+' || c == u'#' || c.category() == QChar::Other_Control)
            c = u'_';
    return level.isEmpty() ? kUnnamed : level;
}

QString DiscoveryNodeId(const QString& consoleName)
{
    QString id = consoleName.trimmed().toLower();
    for (QChar& c : id)
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-'))
            c = u'_';
    return id.isEmpty() ? kUnnamed : id;
}
