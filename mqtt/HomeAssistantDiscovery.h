#pragma once

#include "mqtt/MqttMessage.h"

#include <QString>

#include <vector>

struct MqttSettings;

// What the device object of every sensor says of the station.
struct DiscoveryDevice {
    QString consoleName;
    QString model;
    QString softwareVersion;
};

// The station of that console as Home Assistant's device: this program's
// model name and version.
DiscoveryDevice StationDevice(const QString& consoleName);

// One retained config per quantity of the current readings, at
// <DiscoveryPrefix>/sensor/<node id>/<quantity>/config: Home Assistant makes
// each a sensor of one device, reading its value from the state topic.
std::vector<MqttMessage> DiscoveryMessages(const MqttSettings& settings, const DiscoveryDevice& device);
