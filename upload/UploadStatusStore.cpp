#include "upload/UploadStatusStore.h"

#include "store/UploadStore.h"

#include <QTimeZone>

namespace {

// The number the tables keep the target by; the targets' numbers never change.
int Key(UploadTarget target)
{
    return static_cast<int>(target);
}

QDateTime TimeOf(const std::optional<qint64>& utcSeconds)
{
    return utcSeconds ? QDateTime::fromSecsSinceEpoch(*utcSeconds, QTimeZone::utc()) : QDateTime();
}

} // namespace

UploadStatusStore::UploadStatusStore(UploadStore& store) : m_store(store)
{
}

void UploadStatusStore::RecordSuccess(UploadTarget target, qint64 utcSeconds)
{
    m_store.RecordSuccess(Key(target), utcSeconds);
}

void UploadStatusStore::RecordFailure(UploadTarget target, qint64 utcSeconds, const QString& reason)
{
    m_store.RecordFailure(Key(target), utcSeconds, reason);
}

void UploadStatusStore::SetBlock(UploadTarget target, UploadBlock block, const QString& reason)
{
    m_store.SetBlock(Key(target), static_cast<int>(block), reason);
}

void UploadStatusStore::ClearBlock(UploadTarget target, UploadBlock block)
{
    m_store.ClearBlock(Key(target), static_cast<int>(block));
}

void UploadStatusStore::AddSuperseded(UploadTarget target, long long count)
{
    m_store.AddSuperseded(Key(target), count);
}

UploadStatus UploadStatusStore::Read(UploadTarget target)
{
    const StoredUploadStatus stored = m_store.Status(Key(target));
    UploadStatus status;
    status.target = target;
    status.lastSuccess = TimeOf(stored.lastSuccess);
    status.lastFailure = TimeOf(stored.lastFailure);
    status.failureReason = stored.failureReason;
    status.failuresInARow = stored.failuresInARow;
    status.block = static_cast<UploadBlock>(stored.block);
    status.blockReason = stored.blockReason;
    status.superseded = stored.superseded;
    status.dropped = stored.dropped;
    status.tooOld = stored.tooOld;
    status.tooOldHours = stored.tooOldHours;
    return status;
}
