#include "mqtt/MqttSettings.h"

#include "mqtt/MqttTopics.h"

#include "settings/MainIni.h"
#include "settings/PrivateProfile.h"

namespace {

class MqttSection {
public:
    explicit MqttSection(const QString& path) : m_path(path) { }

    QString Text(QLatin1StringView key) const
    {
        return PrivateProfile::ReadString(m_path, MainIni::kMqttSection, key).trimmed();
    }
    bool Flag(QLatin1StringView key, bool byDefault) const
    {
        const QString value = Text(key);
        return value.isEmpty() ? byDefault : value == QLatin1String("1");
    }

private:
    const QString& m_path;
};

} // namespace

MqttSettings ReadMqttSettings(const QString& mainIniPath, const QString& consoleName, const RevealPassword& reveal)
{
    const MqttSection section(mainIniPath);
    MqttSettings settings;
    settings.enabled = section.Flag(MainIni::kMqttEnabledKey, false);
    settings.host = section.Text(MainIni::kMqttHostKey);
    bool portRead = false;
    const int port = section.Text(MainIni::kMqttPortKey).toInt(&portRead);
    settings.port = portRead && port > 0 && port <= 65535 ? port : 1883;
    settings.tls = section.Flag(MainIni::kMqttTlsKey, false);
    settings.caFile = section.Text(MainIni::kMqttCaFileKey);
    settings.user = section.Text(MainIni::kMqttUserKey);
    // A password is taken as written: spaces may belong to it.
    const QString stored = PrivateProfile::ReadString(mainIniPath, MainIni::kMqttSection, MainIni::kMqttPasswordKey);
    if (!stored.isEmpty()) {
        const std::optional<QString> password = reveal ? reveal(stored) : std::optional<QString>(stored);
        settings.password = password.value_or(QString());
        settings.passwordUnreadable = !password;
    }
    settings.baseTopic = section.Text(MainIni::kMqttBaseTopicKey);
    if (settings.baseTopic.isEmpty())
        settings.baseTopic = QStringLiteral("skyrill/") + TopicLevel(consoleName);
    while (settings.baseTopic.endsWith(u'/'))
        settings.baseTopic.chop(1);
    settings.discovery = section.Flag(MainIni::kMqttDiscoveryKey, true);
    settings.discoveryPrefix = section.Text(MainIni::kMqttDiscoveryPrefixKey);
    if (settings.discoveryPrefix.isEmpty())
        settings.discoveryPrefix = QStringLiteral("homeassistant");
    settings.retain = section.Flag(MainIni::kMqttRetainKey, false);
    settings.qos = section.Text(MainIni::kMqttQosKey) == QLatin1String("1") ? 1 : 0;
    return settings;
}
