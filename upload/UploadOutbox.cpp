#include "upload/UploadOutbox.h"

#include "store/UploadStore.h"
#include "upload/UploadLog.h"

UploadOutbox::UploadOutbox(UploadStore& store) : m_store(store), m_status(store)
{
}

UploadOutbox::~UploadOutbox() = default;

int UploadOutbox::ServiceKey(UploadTarget target)
{
    return static_cast<int>(target);
}

void UploadOutbox::LogDropped(UploadTarget target, long long dropped)
{
    if (dropped > 0)
        qCWarning(UploadLog).noquote() << UploadTargetName(target) << "outbox full:" << dropped
                                       << "observations older than" << kKeptDays << "days were dropped";
}

void UploadOutbox::Add(UploadTarget target, std::span<const UploadObservation> observations)
{
    LogDropped(target, m_store.Enqueue(ServiceKey(target), observations));
}

std::vector<OutboxEntry> UploadOutbox::Oldest(UploadTarget target, int limit)
{
    Settle(target);
    return m_store.Oldest(ServiceKey(target), limit);
}

std::optional<OutboxEntry> UploadOutbox::TakeNewest(UploadTarget target)
{
    Settle(target);
    std::optional<OutboxEntry> newest;
    m_store.InTransaction([&] {
        const std::vector<OutboxEntry> found = m_store.Newest(ServiceKey(target), 1);
        if (found.empty())
            return;
        newest = found.front();
        const long long superseded = m_store.RemoveAllBut(ServiceKey(target), newest->id);
        if (superseded > 0)
            m_status.AddSuperseded(target, superseded);
    });
    return newest;
}

std::optional<OutboxEntry> UploadOutbox::Newest(UploadTarget target)
{
    Settle(target);
    const std::vector<OutboxEntry> found = m_store.Newest(ServiceKey(target), 1);
    if (found.empty())
        return std::nullopt;
    return found.front();
}

void UploadOutbox::DropOlderThan(UploadTarget target, qint64 oldestSent, std::chrono::hours backlog)
{
    const long long dropped = m_store.RemoveOlderThan(ServiceKey(target), oldestSent, backlog.count());
    if (dropped > 0)
        qCInfo(UploadLog).noquote() << UploadTargetName(target) << ":" << dropped
                                    << "observations too old for the service will not be sent";
}

void UploadOutbox::Accept(UploadTarget target, const OutboxEntry& entry)
{
    const AcceptedEntry accepted{entry.id, entry.observation.utcSeconds};
    // A log that cannot be written costs a commit per acceptance, nothing more.
    if (!LogOf(target).Append(accepted))
        m_store.Remove(accepted.id, accepted.utcSeconds);
}

void UploadOutbox::Settle(UploadTarget target)
{
    UploadAcceptanceLog& log = LogOf(target);
    const std::vector<AcceptedEntry> accepted = log.Entries();
    if (accepted.empty())
        return;
    m_store.InTransaction([&] {
        for (const AcceptedEntry& entry : accepted)
            m_store.Remove(entry.id, entry.utcSeconds);
    });
    log.Clear();
}

UploadAcceptanceLog& UploadOutbox::LogOf(UploadTarget target)
{
    std::unique_ptr<UploadAcceptanceLog>& log = m_logs[target];
    if (!log)
        log = std::make_unique<UploadAcceptanceLog>(m_store.Path(), target);
    return *log;
}

long long UploadOutbox::Count(UploadTarget target)
{
    long long waiting = m_store.Count(ServiceKey(target));
    for (const AcceptedEntry& entry : LogOf(target).Entries())
        waiting -= m_store.Holds(entry.id, entry.utcSeconds) ? 1 : 0;
    return waiting;
}

UploadStatus UploadOutbox::StatusOf(UploadTarget target)
{
    UploadStatus status = m_status.Read(target);
    status.waiting = Count(target);
    return status;
}
