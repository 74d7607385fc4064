#pragma once

#include "store/ReadingSink.h"

#include <memory>
#include <mutex>
#include <vector>

// The sinks a program feeds: every live read and every stored row goes to
// each of them in the order they were added. Sinks may be added and removed
// while readings flow (a service re-reading its settings); a sink removed
// during a delivery still gets that one.
class ReadingSinks {
public:
    void Add(std::shared_ptr<ReadingSink> sink);
    void Remove(const ReadingSink* sink);

    void LiveRead(const StationData& station, const QDateTime& readAtUtc) const;
    // An exception of a sink goes to the caller: the download rolls back.
    void RecordsStored(RecordsTransaction& transaction, std::span<const StoredRecord> rows) const;
    void RecordsCommitted(std::span<const StoredRecord> rows) const;

    bool Empty() const;

private:
    std::vector<std::shared_ptr<ReadingSink>> Current() const;

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<ReadingSink>> m_sinks;
};
