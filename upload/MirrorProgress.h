#pragma once

#include <mutex>

// How far the shared archive has come, written by the mirror's thread and
// read by the window's: the records the server confirmed since the queue was
// last empty, and those still waiting.
class MirrorProgress {
public:
    struct Counts {
        long long sent = 0;
        long long waiting = 0;
        bool operator==(const Counts&) const = default;
    };

    void Set(Counts counts)
    {
        const std::lock_guard lock(m_mutex);
        m_counts = counts;
    }
    Counts Read() const
    {
        const std::lock_guard lock(m_mutex);
        return m_counts;
    }

private:
    mutable std::mutex m_mutex;
    Counts m_counts;
};
