#pragma once

#include "upload/UploadStatus.h"

#include <QtGlobal>

#include <memory>

class SqliteConnection;
class SqliteStatement;

// The status table: one row per service, made on its first use. Every
// reason stored here has had its secrets masked. Throws DatabaseError.
class UploadStatusStore {
public:
    explicit UploadStatusStore(SqliteConnection& connection);
    ~UploadStatusStore();
    UploadStatusStore(const UploadStatusStore&) = delete;
    UploadStatusStore& operator=(const UploadStatusStore&) = delete;

    void RecordSuccess(UploadTarget target, qint64 utcSeconds);
    void RecordFailure(UploadTarget target, qint64 utcSeconds, const QString& reason);
    void SetBlock(UploadTarget target, UploadBlock block, const QString& reason);
    // Lifts the block when it is of that kind; another kind stays.
    void ClearBlock(UploadTarget target, UploadBlock block);
    void AddSuperseded(UploadTarget target, long long count);

    // The stored status; `waiting` is the outbox's to fill in.
    UploadStatus Read(UploadTarget target);

private:
    void EnsureRow(UploadTarget target);

    SqliteConnection& m_connection;
    std::unique_ptr<SqliteStatement> m_ensureRow;
    std::unique_ptr<SqliteStatement> m_recordSuccess;
};
