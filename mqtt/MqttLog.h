#pragma once

#include <QLoggingCategory>

// Messages of the MQTT publisher ("skyrill.mqtt"); passwords never reach them.
Q_DECLARE_LOGGING_CATEGORY(MqttLog)
