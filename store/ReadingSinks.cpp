#include "store/ReadingSinks.h"

#include <algorithm>

void ReadingSinks::Add(std::shared_ptr<ReadingSink> sink)
{
    const std::lock_guard lock(m_mutex);
    m_sinks.push_back(std::move(sink));
}

void ReadingSinks::Remove(const ReadingSink* sink)
{
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_sinks, [sink](const std::shared_ptr<ReadingSink>& held) { return held.get() == sink; });
}

std::vector<std::shared_ptr<ReadingSink>> ReadingSinks::Current() const
{
    // A copy, so that no sink runs under the list's lock.
    const std::lock_guard lock(m_mutex);
    return m_sinks;
}

void ReadingSinks::LiveRead(const StationData& station, const QDateTime& readAtUtc) const
{
    for (const auto& sink : Current())
        sink->OnLiveRead(station, readAtUtc);
}

void ReadingSinks::RecordsStored(RecordsTransaction& transaction, std::span<const StoredRecord> rows) const
{
    for (const auto& sink : Current())
        sink->OnRecordsStored(transaction, rows);
}

void ReadingSinks::RecordsCommitted(std::span<const StoredRecord> rows) const
{
    for (const auto& sink : Current())
        sink->OnRecordsCommitted(rows);
}

bool ReadingSinks::Empty() const
{
    const std::lock_guard lock(m_mutex);
    return m_sinks.empty();
}
