#include "mqtt/MqttClient.h"

#include "mqtt/MqttSettings.h"

#include <mosquitto.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

constexpr int kKeepAliveSeconds = 30;
// SSL_VERIFY_PEER: the broker's certificate must chain to the given authorities.
constexpr int kVerifyPeer = 1;

void InitLibraryOnce()
{
    // Never cleaned up: other clients may live until the process ends.
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

QByteArray Utf8(const QString& text)
{
    return text.toUtf8();
}

} // namespace

MqttClient::MqttClient(const QString& clientId, Callbacks callbacks) : m_callbacks(std::move(callbacks))
{
    InitLibraryOnce();
    m_client = mosquitto_new(Utf8(clientId).constData(), true, this);
    if (!m_client)
        return;
    mosquitto_connect_callback_set(m_client, &MqttClient::OnConnect);
    mosquitto_publish_callback_set(m_client, &MqttClient::OnPublish);
    mosquitto_log_callback_set(m_client, &MqttClient::OnLog);
}

MqttClient::~MqttClient()
{
    if (m_client)
        mosquitto_destroy(m_client);
}

QString MqttClient::Configure(const MqttSettings& settings)
{
    if (!m_client)
        return QStringLiteral("out of memory");
    if (!settings.user.isEmpty()) {
        const QByteArray user = Utf8(settings.user);
        const QByteArray password = Utf8(settings.password);
        if (const int rc = mosquitto_username_pw_set(m_client, user.constData(),
                                                     settings.password.isEmpty() ? nullptr : password.constData()))
            return ErrorText(rc);
    }
    if (!settings.tls)
        return {};
    int rc = MOSQ_ERR_SUCCESS;
    if (settings.caFile.isEmpty())
        rc = mosquitto_int_option(m_client, MOSQ_OPT_TLS_USE_OS_CERTS, 1);
    else
        rc = mosquitto_tls_set(m_client, Utf8(settings.caFile).constData(), nullptr, nullptr, nullptr, nullptr);
    if (rc == MOSQ_ERR_SUCCESS)
        rc = mosquitto_tls_opts_set(m_client, kVerifyPeer, nullptr, nullptr);
    if (rc == MOSQ_ERR_SUCCESS)
        // The broker's name must be the one its certificate was made for.
        rc = mosquitto_tls_insecure_set(m_client, false);
    return rc == MOSQ_ERR_SUCCESS ? QString() : ErrorText(rc);
}

QString MqttClient::SetLastWill(const MqttSettings& settings)
{
    const QByteArray availability = Utf8(settings.AvailabilityTopic());
    const int rc = mosquitto_will_set(m_client, availability.constData(), 7, "offline", 1, true);
    return rc == MOSQ_ERR_SUCCESS ? QString() : ErrorText(rc);
}

int MqttClient::Connect(const QString& host, int port)
{
    return mosquitto_connect_async(m_client, Utf8(host).constData(), port, kKeepAliveSeconds);
}

int MqttClient::Loop(int timeoutMs)
{
    return mosquitto_loop(m_client, timeoutMs, 1);
}

int MqttClient::Publish(const MqttMessage& message, int* messageId)
{
    return mosquitto_publish(m_client, messageId, message.topic.constData(), static_cast<int>(message.payload.size()),
                             message.payload.constData(), message.qos, message.retain);
}

void MqttClient::Disconnect()
{
    mosquitto_disconnect(m_client);
}

QString MqttClient::ErrorText(int code) const
{
    // OpenSSL's own line, as the library logged it.
    if (code == MOSQ_ERR_TLS && !m_lastLibraryError.isEmpty())
        return m_lastLibraryError;
    QString text = code == MOSQ_ERR_ERRNO ? QString::fromLocal8Bit(std::strerror(errno))
                                          : QString::fromUtf8(mosquitto_strerror(code));
    // "Connection refused." continues our sentence: "...: connection refused".
    if (text.endsWith(u'.'))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

void MqttClient::OnLog(mosquitto* /*client*/, void* self, int level, const char* text)
{
    // Only errors are kept: the library's other lines may show the login it sends.
    if (level == MOSQ_LOG_ERR && text)
        static_cast<MqttClient*>(self)->m_lastLibraryError = QString::fromUtf8(text);
}

QString MqttClient::RefusalText(int connackCode)
{
    return QString::fromUtf8(mosquitto_connack_string(connackCode));
}

bool MqttClient::RefusesLogin(int connackCode)
{
    // MQTT 3.1.1: 4 bad user name or password, 5 not authorised.
    return connackCode == 4 || connackCode == 5;
}

void MqttClient::OnConnect(mosquitto* /*client*/, void* self, int code)
{
    if (auto& connected = static_cast<MqttClient*>(self)->m_callbacks.connected)
        connected(code);
}

void MqttClient::OnPublish(mosquitto* /*client*/, void* self, int messageId)
{
    if (auto& published = static_cast<MqttClient*>(self)->m_callbacks.published)
        published(messageId);
}
