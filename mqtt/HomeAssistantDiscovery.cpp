#include "mqtt/HomeAssistantDiscovery.h"

#include "mqtt/MqttSettings.h"
#include "mqtt/MqttTopics.h"

#include "station/RecordSets.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <string_view>

namespace {

// How Home Assistant is to show a quantity: its unit (the console's base
// unit), device class and state class, each left out where Home Assistant
// defines none that fits.
struct SensorKind {
    const char* unit;
    const char* deviceClass;
    const char* stateClass;
};

constexpr SensorKind kTemperature{"°C", "temperature", "measurement"};
constexpr SensorKind kHumidity{"%", "humidity", "measurement"};
constexpr SensorKind kPressure{"hPa", "atmospheric_pressure", "measurement"};
constexpr SensorKind kWindSpeed{"m/s", "wind_speed", "measurement"};
// No device class: older Home Assistant releases reject a config naming one they do not know.
constexpr SensorKind kDirection{"°", nullptr, "measurement"};
// Rain sums that only grow until the console starts them again from 0.
constexpr SensorKind kRainSum{"mm", "precipitation", "total_increasing"};
constexpr SensorKind kLight{"lx", "illuminance", "measurement"};
// The console's raw UV and the UV index have no unit or device class there.
constexpr SensorKind kUnitless{nullptr, nullptr, "measurement"};

SensorKind KindOf(const RecordField& field)
{
    switch (field.kind) {
    case QuantityKind::Temperature: return kTemperature;
    case QuantityKind::Humidity: return kHumidity;
    case QuantityKind::Pressure: return kPressure;
    case QuantityKind::Wind: return kWindSpeed;
    case QuantityKind::Direction: return kDirection;
    case QuantityKind::Rain:
        if (std::string_view(field.name) == "RainRate")
            return {"mm/h", "precipitation_intensity", "measurement"};
        return kRainSum;
    case QuantityKind::Light: return kLight;
    case QuantityKind::UV:
    case QuantityKind::UVIndex:
    case QuantityKind::RawUVIndex: return kUnitless;
    }
    return kUnitless;
}

void AddIfDefined(QJsonObject& config, const char* key, const char* value)
{
    if (value)
        config[QString::fromLatin1(key)] = QString::fromUtf8(value);
}

QJsonObject DeviceObject(const DiscoveryDevice& device, const QString& nodeId)
{
    return {
        {QStringLiteral("identifiers"), QJsonArray{QString(QStringLiteral("skyrill_") + nodeId)}},
        {QStringLiteral("name"), device.consoleName.isEmpty() ? nodeId : device.consoleName},
        {QStringLiteral("manufacturer"), QStringLiteral("Skyrill")},
        {QStringLiteral("model"), device.model},
        {QStringLiteral("sw_version"), device.softwareVersion},
    };
}

} // namespace

DiscoveryDevice StationDevice(const QString& consoleName)
{
    return {consoleName, QStringLiteral("WiFi weather station"), QStringLiteral(SKYRILL_VERSION)};
}

std::vector<MqttMessage> DiscoveryMessages(const MqttSettings& settings, const DiscoveryDevice& device)
{
    const QString nodeId = DiscoveryNodeId(device.consoleName);
    const QJsonObject deviceObject = DeviceObject(device, nodeId);
    std::vector<MqttMessage> messages;
    for (const RecordField& field : CurrentFields()) {
        const QString quantity = QString::fromLatin1(field.name);
        const SensorKind kind = KindOf(field);
        QJsonObject config{
            {QStringLiteral("name"), QString::fromLatin1(field.label)},
            {QStringLiteral("unique_id"), QStringLiteral("skyrill_%1_%2").arg(nodeId, quantity.toLower())},
            {QStringLiteral("state_topic"), settings.StateTopic()},
            // A missing value is null in the state, which the template renders
            // as None: Home Assistant shows the sensor's state as unknown.
            {QStringLiteral("value_template"), QStringLiteral("{{ value_json.%1 }}").arg(quantity)},
            {QStringLiteral("availability_topic"), settings.AvailabilityTopic()},
            {QStringLiteral("device"), deviceObject},
        };
        AddIfDefined(config, "unit_of_measurement", kind.unit);
        AddIfDefined(config, "device_class", kind.deviceClass);
        AddIfDefined(config, "state_class", kind.stateClass);
        const QString topic = QStringLiteral("%1/sensor/%2/%3/config").arg(settings.discoveryPrefix, nodeId, quantity);
        messages.push_back({topic.toUtf8(), QJsonDocument(config).toJson(QJsonDocument::Compact), 1, true});
    }
    return messages;
}
