#pragma once

#include "upload/UploadStatus.h"

#include <QtGlobal>

class SqliteConnection;

// The status table: one row per service, made on its first use. Every
// reason stored here has had its secrets masked. Throws DatabaseError.
class UploadStatusStore {
public:
    explicit UploadStatusStore(SqliteConnection& connection);

    void RecordSuccess(UploadTarget target, qint64 utcSeconds);
    void RecordFailure(UploadTarget target, qint64 utcSeconds, const QString& reason);
    void SetBlock(UploadTarget target, UploadBlock block, const QString& reason);
    // Lifts the block when it is of that kind; another kind stays.
    void ClearBlock(UploadTarget target, UploadBlock block);
    void AddSuperseded(UploadTarget target, long long count);
    void AddDropped(UploadTarget target, long long count);

    // The stored status; `waiting` is the outbox's to fill in.
    UploadStatus Read(UploadTarget target);

private:
    void EnsureRow(UploadTarget target);

    SqliteConnection& m_connection;
};
