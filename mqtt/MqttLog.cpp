#include "mqtt/MqttLog.h"

Q_LOGGING_CATEGORY(MqttLog, "skyrill.mqtt")
