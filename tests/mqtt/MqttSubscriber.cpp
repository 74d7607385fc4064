#include "MqttSubscriber.h"

#include <mosquitto.h>

#include <algorithm>

MqttSubscriber::MqttSubscriber(std::uint16_t port, QStringList topics) : m_topics(std::move(topics))
{
    mosquitto_lib_init();
    m_client = mosquitto_new(nullptr, true, this);
    mosquitto_connect_callback_set(m_client, &MqttSubscriber::OnConnect);
    mosquitto_subscribe_callback_set(m_client, &MqttSubscriber::OnSubscribe);
    mosquitto_message_callback_set(m_client, &MqttSubscriber::OnMessage);
    mosquitto_reconnect_delay_set(m_client, 1, 1, false);
    mosquitto_connect(m_client, "127.0.0.1", port, 30);
    mosquitto_loop_start(m_client);
}

MqttSubscriber::~MqttSubscriber()
{
    mosquitto_disconnect(m_client);
    mosquitto_loop_stop(m_client, false);
    mosquitto_destroy(m_client);
}

void MqttSubscriber::OnConnect(mosquitto* client, void* self, int code)
{
    if (code != 0)
        return;
    for (const QString& topic : static_cast<MqttSubscriber*>(self)->m_topics)
        mosquitto_subscribe(client, nullptr, topic.toUtf8().constData(), 1);
}

void MqttSubscriber::OnSubscribe(mosquitto*, void* self, int, int, const int*)
{
    auto* subscriber = static_cast<MqttSubscriber*>(self);
    {
        const std::lock_guard lock(subscriber->m_mutex);
        ++subscriber->m_subscriptions;
    }
    subscriber->m_changed.notify_all();
}

void MqttSubscriber::OnMessage(mosquitto*, void* self, const mosquitto_message* message)
{
    auto* subscriber = static_cast<MqttSubscriber*>(self);
    {
        const std::lock_guard lock(subscriber->m_mutex);
        subscriber->m_messages.push_back({QByteArray(message->topic),
                                          QByteArray(static_cast<const char*>(message->payload), message->payloadlen),
                                          message->retain});
    }
    subscriber->m_changed.notify_all();
}

bool MqttSubscriber::WaitSubscribed(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [this] { return m_subscriptions >= m_topics.size(); });
}

bool MqttSubscriber::WaitFor(const std::function<bool(const std::vector<ReceivedMessage>&)>& done,
                             std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return done(m_messages); });
}

std::vector<ReceivedMessage> MqttSubscriber::Messages() const
{
    const std::lock_guard lock(m_mutex);
    return m_messages;
}

std::vector<ReceivedMessage> MqttSubscriber::On(const QByteArray& topic) const
{
    std::vector<ReceivedMessage> found;
    for (const ReceivedMessage& message : Messages())
        if (message.topic == topic)
            found.push_back(message);
    return found;
}
