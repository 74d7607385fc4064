#pragma once

#include "mqtt/MqttPublisher.h"
#include "station/StationData.h"

#include <chrono>
#include <cstdint>

// The settings and readings the MQTT tests share.
inline constexpr const char* kBaseTopic = "skyrill/Garden";

inline MqttSettings BrokerSettings(std::uint16_t port)
{
    MqttSettings settings;
    settings.enabled = true;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = port;
    settings.baseTopic = QString::fromLatin1(kBaseTopic);
    settings.discoveryPrefix = QStringLiteral("homeassistant");
    settings.qos = 1;
    return settings;
}

inline MqttPublisherOptions PublisherOptions(MqttSettings settings)
{
    MqttPublisherOptions options;
    options.settings = std::move(settings);
    options.device = {QStringLiteral("Garden"), QStringLiteral("WiFi weather station"), QStringLiteral("1.0.0")};
    // Short waits, so that a reconnection test does not wait a second.
    options.firstRetry = std::chrono::milliseconds(100);
    options.longestRetry = std::chrono::milliseconds(400);
    return options;
}

// Every quantity missing but the outdoor temperature.
inline StationData OutdoorTemperature(float celsius)
{
    StationData block;
    block.Current.SetAllMissing();
    block.Current.OutTemp = celsius;
    return block;
}
