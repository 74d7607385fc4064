#pragma once

#include "store/RecordFields.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class SqliteConnection;
class SqliteStatement;
struct StoredRecord;

// One Records row waiting for the shared archive, every column as stored
// (RecordFields::kAll order; null where the file holds none, all null when
// the row is gone from Records).
struct MirrorRow {
    std::int64_t rowId = 0;
    double queuedTime = 0.0; // the row's Time as queued, which names the queue entry with rowId
    std::array<std::optional<double>, RecordFields::kAll.size()> values;
};

// The Records rows the shared archive has not yet confirmed, in the history
// database: queued in the download's transaction (RecordsTransaction), the
// whole archive queued once when the mirror is first enabled, removed only
// after the server committed them. Keyed by (Time, row id), so the oldest
// batch is one index range however long the catch-up. Throws DatabaseError.
class MirrorQueue {
public:
    static void CreateTables(SqliteConnection& connection);
    // Queues rows a download has just stored, on its open connection.
    static void Add(SqliteConnection& connection, std::span<const StoredRecord> rows);

    // How many rows wait in the file, opened only to read (a file an older
    // program wrote has no queue: none).
    static long long CountWaiting(const QString& path);

    // Opens the file, bringing it to the current schema.
    static std::unique_ptr<MirrorQueue> Open(const QString& path);
    ~MirrorQueue();
    MirrorQueue(const MirrorQueue&) = delete;
    MirrorQueue& operator=(const MirrorQueue&) = delete;

    // The first time the mirror runs for this station name, queues every row
    // of Records (one statement) and returns how many; afterwards 0.
    long long QueueWholeArchiveOnce(const QString& station);
    // The mirror was turned off: nothing waits any more, and turning it on
    // again queues the whole archive anew (the server keeps no row twice).
    void Forget();

    // Up to `limit` rows, oldest first, read from Records now.
    std::vector<MirrorRow> Oldest(int limit);
    // The server has committed these: they wait no more.
    void Remove(std::span<const MirrorRow> rows);
    long long Count();

private:
    explicit MirrorQueue(std::unique_ptr<SqliteConnection> connection);

    std::unique_ptr<SqliteConnection> m_connection;
    std::unique_ptr<SqliteStatement> m_oldest;
    std::unique_ptr<SqliteStatement> m_remove;
};
