#pragma once

#include <QByteArray>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

struct mosquitto;

struct ReceivedMessage {
    QByteArray topic;
    QByteArray payload;
    bool retained = false;
};

// A test's subscriber on the broker's open listener, on libmosquitto's own
// network thread; it subscribes again after each reconnection.
class MqttSubscriber {
public:
    MqttSubscriber(std::uint16_t port, QStringList topics);
    ~MqttSubscriber();
    MqttSubscriber(const MqttSubscriber&) = delete;
    MqttSubscriber& operator=(const MqttSubscriber&) = delete;

    // True once the broker confirmed the subscriptions.
    bool WaitSubscribed(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // True once the messages received so far satisfy done.
    bool WaitFor(const std::function<bool(const std::vector<ReceivedMessage>&)>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(15));
    std::vector<ReceivedMessage> Messages() const;
    // Those of one topic, in the order they came.
    std::vector<ReceivedMessage> On(const QByteArray& topic) const;

private:
    static void OnConnect(mosquitto* client, void* self, int code);
    static void OnSubscribe(mosquitto* client, void* self, int id, int count, const int* granted);
    static void OnMessage(mosquitto* client, void* self, const struct mosquitto_message* message);

    QStringList m_topics;
    mosquitto* m_client = nullptr;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<ReceivedMessage> m_messages;
    qsizetype m_subscriptions = 0; // acknowledged since the first connection
};
