#pragma once

#include "mqtt/MqttStatus.h"

class InterfaceTexts;

// The broker state's sentences in the interface language, for the status bar
// and the MQTT dialog (the reason stays in the broker's or the system's words).
MqttStatusFormats MqttStatusTexts(const InterfaceTexts& texts);
