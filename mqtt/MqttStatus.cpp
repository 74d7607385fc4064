#include "mqtt/MqttStatus.h"

const MqttStatusFormats& EnglishMqttStatus()
{
    static const MqttStatusFormats formats{
        QStringLiteral("MQTT: off"),
        QStringLiteral("MQTT: connecting to %1"),
        QStringLiteral("MQTT: connected to %1"),
        QStringLiteral("MQTT: cannot connect to %1: %2"),
        QStringLiteral("MQTT: %1 refused the login: %2"),
    };
    return formats;
}

QString MqttStatusText(const MqttStatus& status, const MqttStatusFormats& formats)
{
    const QString address = QStringLiteral("%1:%2").arg(status.host).arg(status.port);
    switch (status.state) {
    case MqttState::Off: return formats.off;
    case MqttState::Connecting: return formats.connecting.arg(address);
    case MqttState::Connected: return formats.connected.arg(status.host);
    case MqttState::CannotConnect: return formats.cannotConnect.arg(address, status.reason);
    case MqttState::Refused: return formats.refused.arg(address, status.reason);
    }
    return {};
}
