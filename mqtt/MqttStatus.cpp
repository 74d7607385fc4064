#include "mqtt/MqttStatus.h"

QString MqttStatusText(const MqttStatus& status)
{
    const QString address = QStringLiteral("%1:%2").arg(status.host).arg(status.port);
    switch (status.state) {
    case MqttState::Off: return QStringLiteral("MQTT: off");
    case MqttState::Connecting: return QStringLiteral("MQTT: connecting to %1").arg(address);
    case MqttState::Connected: return QStringLiteral("MQTT: connected to %1").arg(status.host);
    case MqttState::CannotConnect: return QStringLiteral("MQTT: cannot connect to %1: %2").arg(address, status.reason);
    case MqttState::Refused: return QStringLiteral("MQTT: %1 refused the login: %2").arg(address, status.reason);
    }
    return {};
}
