#include "config/MqttStatusTexts.h"

#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"

MqttStatusFormats MqttStatusTexts(const InterfaceTexts& texts)
{
    return {texts.Text(TextId::MqttOff), texts.Text(TextId::MqttConnecting), texts.Text(TextId::MqttConnected),
            texts.Text(TextId::MqttCannotConnect), texts.Text(TextId::MqttRefused)};
}
