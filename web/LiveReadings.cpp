#include "web/LiveReadings.h"

#include <utility>

void LiveReadings::OnLiveRead(const StationData& station, const QDateTime& readAtUtc)
{
    std::lock_guard lock(m_mutex);
    m_latest = LiveSnapshot{station, readAtUtc};
    if (m_listener && !m_pending.exchange(true))
        m_listener();
}

void LiveReadings::SetListener(std::function<void()> listener)
{
    std::lock_guard lock(m_mutex);
    m_listener = std::move(listener);
}

std::optional<LiveSnapshot> LiveReadings::Take()
{
    std::lock_guard lock(m_mutex);
    m_pending = false;
    return m_latest;
}

std::optional<LiveSnapshot> LiveReadings::Latest() const
{
    std::lock_guard lock(m_mutex);
    return m_latest;
}
