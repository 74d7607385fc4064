#pragma once

#include "upload/UploadObservation.h"
#include "upload/UploadStatusStore.h"
#include "upload/UploadTarget.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

class SqliteConnection;
class SqliteStatement;

struct OutboxEntry {
    long long id = 0;
    UploadObservation observation;
};

// The observations waiting for each service, in the history database. An
// observation is written here in the same transaction that stores it and
// leaves only when its service accepted it (or a newer one replaced it for a
// service that takes the newest only). Bounded: a service keeps at most
// kKeptDays of observations before its newest; older ones are dropped and
// counted. Every operation throws DatabaseError.
class UploadOutbox {
public:
    static constexpr qint64 kKeptDays = 30;

    // The tables must exist (UploadDatabase).
    explicit UploadOutbox(SqliteConnection& connection);
    ~UploadOutbox();
    UploadOutbox(const UploadOutbox&) = delete;
    UploadOutbox& operator=(const UploadOutbox&) = delete;

    // Adds the observations for the target as one unit: inside the caller's
    // open transaction (a savepoint of it), else in a transaction of its own.
    void Add(UploadTarget target, std::span<const UploadObservation> observations);

    // Up to `limit` of the oldest waiting observations of the target (by
    // time, then by arrival), oldest first.
    std::vector<OutboxEntry> Oldest(UploadTarget target, int limit);
    // The newest waiting observation; the older ones of the target are
    // removed and counted as superseded.
    std::optional<OutboxEntry> TakeNewest(UploadTarget target);
    // The service accepted the entry: it leaves the outbox (a transaction of
    // its own; the status notes successes separately, see Uploader).
    void Remove(long long id);

    long long Count(UploadTarget target);

    // The service's status with the number of observations waiting.
    UploadStatus StatusOf(UploadTarget target);
    UploadStatusStore& Status() { return m_status; }

private:
    void DropBeyondBound(UploadTarget target);

    SqliteConnection& m_connection;
    UploadStatusStore m_status;
    std::unique_ptr<SqliteStatement> m_insert;
    std::unique_ptr<SqliteStatement> m_oldest;
    std::unique_ptr<SqliteStatement> m_newest;
    std::unique_ptr<SqliteStatement> m_remove;
};
