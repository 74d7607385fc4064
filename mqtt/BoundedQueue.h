#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

// What waits for the publisher's thread, at most capacity of it: when full,
// the oldest is dropped (and counted), so a broker that comes back gets the
// newest readings. Any thread may push; the publisher takes.
template <typename Item>
class BoundedQueue {
public:
    explicit BoundedQueue(std::size_t capacity) : m_capacity(capacity) { }

    void Push(Item item)
    {
        const std::lock_guard lock(m_mutex);
        if (m_items.size() >= m_capacity) {
            m_items.pop_front();
            ++m_dropped;
        }
        m_items.push_back(std::move(item));
    }

    std::vector<Item> TakeAll()
    {
        const std::lock_guard lock(m_mutex);
        std::vector<Item> taken(std::make_move_iterator(m_items.begin()), std::make_move_iterator(m_items.end()));
        m_items.clear();
        return taken;
    }

    std::size_t Size() const
    {
        const std::lock_guard lock(m_mutex);
        return m_items.size();
    }

    std::uint64_t Dropped() const
    {
        const std::lock_guard lock(m_mutex);
        return m_dropped;
    }

private:
    const std::size_t m_capacity;
    mutable std::mutex m_mutex;
    std::deque<Item> m_items;
    std::uint64_t m_dropped = 0;
};
