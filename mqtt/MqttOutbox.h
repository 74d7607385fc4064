#pragma once

#include "mqtt/MqttMessage.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

// The messages waiting for the publisher's thread, at most capacity of them:
// when full, the oldest is dropped (and counted), so a broker that comes back
// gets the newest readings. Any thread may push; the publisher takes.
class MqttOutbox {
public:
    explicit MqttOutbox(std::size_t capacity);

    void Push(MqttMessage message);
    std::vector<MqttMessage> TakeAll();

    std::size_t Size() const;
    std::uint64_t Dropped() const;

private:
    const std::size_t m_capacity;
    mutable std::mutex m_mutex;
    std::deque<MqttMessage> m_messages;
    std::uint64_t m_dropped = 0;
};
