#include "mqtt/MqttOutbox.h"

#include <iterator>
#include <utility>

MqttOutbox::MqttOutbox(std::size_t capacity) : m_capacity(capacity)
{
}

void MqttOutbox::Push(MqttMessage message)
{
    const std::lock_guard lock(m_mutex);
    if (m_messages.size() >= m_capacity) {
        m_messages.pop_front();
        ++m_dropped;
    }
    m_messages.push_back(std::move(message));
}

std::vector<MqttMessage> MqttOutbox::TakeAll()
{
    const std::lock_guard lock(m_mutex);
    std::vector<MqttMessage> taken(std::make_move_iterator(m_messages.begin()),
                                   std::make_move_iterator(m_messages.end()));
    m_messages.clear();
    return taken;
}

std::size_t MqttOutbox::Size() const
{
    const std::lock_guard lock(m_mutex);
    return m_messages.size();
}

std::uint64_t MqttOutbox::Dropped() const
{
    const std::lock_guard lock(m_mutex);
    return m_dropped;
}
