#pragma once

#include "mqtt/MqttMessage.h"

#include <QString>

#include <functional>

struct mosquitto;
struct MqttSettings;

// One libmosquitto client, used by one thread only (the publisher's), which
// drives its network with Loop(). Its callbacks run inside Loop() on that thread.
class MqttClient {
public:
    struct Callbacks {
        std::function<void(int connackCode)> connected; // 0 accepted, else the broker's refusal
        std::function<void(int messageId)> published;   // QoS 0 written, QoS 1 acknowledged
    };

    MqttClient(const QString& clientId, Callbacks callbacks);
    ~MqttClient();
    MqttClient(const MqttClient&) = delete;
    MqttClient& operator=(const MqttClient&) = delete;

    // The login and TLS. Empty on success, else why the settings cannot be used.
    QString Configure(const MqttSettings& settings);
    // What the broker says for the client when its connection dies: availability "offline", retained.
    QString SetLastWill(const MqttSettings& settings);

    // The library's result code (0 success); ErrorText tells it in words.
    // Only the name lookup waits: the connection completes (or fails) in Loop(),
    // so that a stop never waits for an unreachable broker.
    int Connect(const QString& host, int port);
    int Loop(int timeoutMs);
    int Publish(const MqttMessage& message, int* messageId);
    void Disconnect();

    // A result code in words as the continuation of a sentence: the system's
    // for a failed call ("connection refused"), OpenSSL's for a TLS failure.
    QString ErrorText(int code) const;
    // Why the broker refused a connection; true for a refused user or password.
    static QString RefusalText(int connackCode);
    static bool RefusesLogin(int connackCode);

private:
    static void OnConnect(mosquitto* client, void* self, int code);
    static void OnPublish(mosquitto* client, void* self, int messageId);
    static void OnLog(mosquitto* client, void* self, int level, const char* text);

    Callbacks m_callbacks;
    QString m_lastLibraryError; // what the library last logged as an error (OpenSSL's reason)
    mosquitto* m_client = nullptr;
};
