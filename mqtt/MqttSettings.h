#pragma once

#include "settings/RevealPassword.h"

#include <QString>

// The [MQTT] section of Main.ini, read once when the publisher starts.
struct MqttSettings {
    bool enabled = false;
    QString host;
    int port = 1883;
    bool tls = false;
    QString caFile; // empty: the system's certificate authorities
    QString user;
    QString password;
    bool passwordUnreadable = false; // a protected password this user's key cannot open
    QString baseTopic;
    bool discovery = true;
    QString discoveryPrefix;
    bool retain = false;
    int qos = 0;

    QString StateTopic() const { return baseTopic + QStringLiteral("/state"); }
    QString HistoryTopic() const { return baseTopic + QStringLiteral("/history"); }
    QString AvailabilityTopic() const { return baseTopic + QStringLiteral("/availability"); }
};

// An empty BaseTopic becomes skyrill/<console name>; an empty DiscoveryPrefix
// homeassistant; a Port outside 1..65535 1883; a QoS other than 1 is 0.
MqttSettings ReadMqttSettings(const QString& mainIniPath, const QString& consoleName, const RevealPassword& reveal);
