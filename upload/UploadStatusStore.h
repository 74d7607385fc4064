#pragma once

#include "upload/UploadStatus.h"

#include <QtGlobal>

class UploadStore;

// Each service's status in the history database, in the upload layer's
// terms. Every reason stored here has had its secrets masked. Throws DatabaseError.
class UploadStatusStore {
public:
    explicit UploadStatusStore(UploadStore& store);

    void RecordSuccess(UploadTarget target, qint64 utcSeconds);
    void RecordFailure(UploadTarget target, qint64 utcSeconds, const QString& reason);
    void SetBlock(UploadTarget target, UploadBlock block, const QString& reason);
    // Lifts the block when it is of that kind; another kind stays.
    void ClearBlock(UploadTarget target, UploadBlock block);
    void AddSuperseded(UploadTarget target, long long count);

    // The stored status; `waiting` is the outbox's to fill in.
    UploadStatus Read(UploadTarget target);

private:
    UploadStore& m_store;
};
