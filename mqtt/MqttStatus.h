#pragma once

#include <QString>

#include <cstdint>

// Where the publisher stands with its broker, for the status bar, the dialog
// and skyrill-cli mqtt-test. The reason is the broker's or the system's own
// words; it never holds a password.
enum class MqttState {
    Off,           // Enabled is not 1, or no Host
    Connecting,    // the first attempt, or the next one after a wait
    Connected,     // the broker accepted the connection
    CannotConnect, // the attempt failed or the connection broke; tried again later
    Refused,       // the broker refused the user or password: stopped until the settings are saved
};

struct MqttStatus {
    MqttState state = MqttState::Off;
    QString host;
    int port = 0;
    QString reason;
    std::uint64_t dropped = 0; // state messages given up while the broker was away
};

// The sentences of the states: %1 the broker (HOST:PORT, or HOST once
// connected), %2 the reason.
struct MqttStatusFormats {
    QString off;
    QString connecting;
    QString connected;
    QString cannotConnect;
    QString refused;
};
// "MQTT: connected to %1", "MQTT: cannot connect to %1: %2", ...: for
// skyrill-cli and the log.
const MqttStatusFormats& EnglishMqttStatus();

QString MqttStatusText(const MqttStatus& status, const MqttStatusFormats& formats = EnglishMqttStatus());
