#pragma once

#include "station/StationData.h"

#include <mutex>
#include <utility>

// The document's station data, shared by the polling worker that writes it
// and the window that paints it. Writers change it in short critical sections
// (never while waiting on the network); readers take a whole copy, so a paint
// never sees a half-written reading.
class SharedStationData {
public:
    StationData Snapshot() const
    {
        std::lock_guard lock(m_mutex);
        return m_data;
    }

    void Publish(const StationData& data)
    {
        std::lock_guard lock(m_mutex);
        m_data = data;
    }

    // Runs fn(StationData&) under the lock; fn must be short and never block.
    template <typename Fn>
    decltype(auto) Modify(Fn&& fn)
    {
        std::lock_guard lock(m_mutex);
        return std::forward<Fn>(fn)(m_data);
    }

private:
    mutable std::mutex m_mutex;
    StationData m_data;
};
