#pragma once

#include "store/UploadObservation.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class OutboxWriter;
class SqliteConnection;
class SqliteStatement;

// An observation waiting in the outbox, by its row.
struct OutboxEntry {
    long long id = 0;
    UploadObservation observation;
};

// A stored record as the rain of a span sees it: when it was stamped (UTC),
// the interval it closes, the rain since the record before, and the
// console's running rain counter then (0.1 mm steps; empty when not stored).
struct RecordRain {
    qint64 utcSeconds = 0;
    qint64 intervalSeconds = 0;
    double rain = 0.0; // mm
    std::optional<qint64> counter;
};

// A service's row of the status table as stored; times in seconds since 1970 UTC.
struct StoredUploadStatus {
    std::optional<qint64> lastSuccess;
    std::optional<qint64> lastFailure;
    QString failureReason;
    long long failuresInARow = 0;
    int block = 0; // 0: none
    QString blockReason;
    long long superseded = 0;
    long long dropped = 0;
    long long tooOld = 0;      // dropped as older than the backlog the service accepts
    long long tooOldHours = 0; // that age when they were dropped
};

// The upload tables of the history database (the outbox of observations to
// send and each service's status) on a connection of their own. A service is
// named by its stored number. Every operation throws DatabaseError.
class UploadStore {
public:
    // Opens the file, bringing it to the current schema.
    static std::unique_ptr<UploadStore> Open(const QString& path);
    // For the uploaders: their writes (removals after a service accepted,
    // status) are not flushed to disk at each commit. A power cut may undo
    // one, and that only sends an observation twice, never loses one.
    static std::unique_ptr<UploadStore> OpenForSending(const QString& path);
    // For a report: reads the file without making or writing anything, so
    // that a file in a folder that may not be written can be read. Nothing
    // when the file holds no upload tables: nothing was ever queued into it.
    static std::unique_ptr<UploadStore> OpenToRead(const QString& path);

    ~UploadStore();
    UploadStore(const UploadStore&) = delete;
    UploadStore& operator=(const UploadStore&) = delete;

    const QString& Path() const;

    // Runs fn as one unit: in a transaction of its own, or a savepoint of the
    // one open. An exception rolls it back and passes on.
    void InTransaction(const std::function<void()>& fn);

    // The outbox. Enqueue adds the observations for the service as one unit
    // and returns how many older ones the bound dropped (see OutboxWriter).
    long long Enqueue(int service, std::span<const UploadObservation> observations);
    // Up to `limit` of the service's observations: the oldest (by time, then
    // by arrival) oldest first, or the newest newest first.
    std::vector<OutboxEntry> Oldest(int service, int limit);
    std::vector<OutboxEntry> Newest(int service, int limit);
    // Removes every observation of the service but the one given; how many.
    long long RemoveAllBut(int service, long long id);
    // Removes the service's observations taken before `oldestSent` and counts
    // them in its status as too old for a backlog of `hours`; how many.
    long long RemoveOlderThan(int service, qint64 oldestSent, long long hours);
    // By id and time: a row that took a removed one's id (a new database in
    // the same place) is never taken for it.
    void Remove(long long id, qint64 utcSeconds);
    bool Holds(long long id, qint64 utcSeconds);
    long long Count(int service);

    // The history records stamped after `utcFrom` (UTC), and at least those
    // of the ten hours before it, oldest first by UTC: the repeated hour's
    // records fall in their true order. For the rain of the past day of live
    // readings.
    std::vector<RecordRain> RecordRainSince(qint64 utcFrom);

    // The status, one row per service, made on its first write.
    StoredUploadStatus Status(int service);
    void RecordSuccess(int service, qint64 utcSeconds);
    void RecordFailure(int service, qint64 utcSeconds, const QString& reason);
    void SetBlock(int service, int block, const QString& reason);
    // Lifts the block when it is of that kind; another kind stays.
    void ClearBlock(int service, int block);
    void AddSuperseded(int service, long long count);

    // Every service with rows in the outbox or a status, ascending.
    std::vector<int> Services();
    // Removes the service's outbox rows and its status, as one unit: a
    // service the settings no longer have.
    void Forget(int service);

private:
    explicit UploadStore(std::unique_ptr<SqliteConnection> connection);
    std::vector<OutboxEntry> Select(SqliteStatement& query, int service, int limit);
    void EnsureStatusRow(int service);
    // Removes the service's rows meeting `condition` on ?2 = value; how many.
    long long RemoveWhere(int service, const char* condition, long long value);
    SqliteStatement& Prepared(std::unique_ptr<SqliteStatement>& statement, const std::string& sql);

    std::unique_ptr<SqliteConnection> m_connection;
    std::unique_ptr<OutboxWriter> m_writer;
    std::unique_ptr<SqliteStatement> m_oldest;
    std::unique_ptr<SqliteStatement> m_newest;
    std::unique_ptr<SqliteStatement> m_remove;
    std::unique_ptr<SqliteStatement> m_holds;
    std::unique_ptr<SqliteStatement> m_ensureRow;
    std::unique_ptr<SqliteStatement> m_recordSuccess;
    std::unique_ptr<SqliteStatement> m_recordRain;
};
