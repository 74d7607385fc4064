#pragma once

#include <QByteArray>

// One message as it goes to the broker.
struct MqttMessage {
    QByteArray topic;
    QByteArray payload;
    int qos = 0;
    bool retain = false;
};
