#pragma once

#include "store/RecordFields.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class SqliteConnection;
class SqliteStatement;
struct StoredRecord;

// One entry of the queue: a Records row id and the row's Time as queued,
// which together name it (a row id alone may be taken again by a new row).
struct MirrorKey {
    std::int64_t rowId = 0;
    double queuedTime = 0.0;
};

// One Records row waiting for the shared archive, every column as stored
// (RecordFields::kAll order; null where the file holds none, all null when
// the row is gone from Records).
struct MirrorRow {
    MirrorKey key;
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

    // Reads up to `limit` rows from Records now, oldest first, and hands each
    // to `each` as it is read (one row object, reused: copy what is kept).
    // Returns the entries read, for Remove. What `each` throws ends the
    // reading and goes to the caller.
    std::vector<MirrorKey> ReadOldest(int limit, const std::function<void(const MirrorRow&)>& each);
    // The server has committed these: they wait no more.
    void Remove(std::span<const MirrorKey> keys);
    long long Count();

private:
    explicit MirrorQueue(std::unique_ptr<SqliteConnection> connection);
    // Runs a statement on the entries from `first` to `last`; its first column, if it gives one.
    static long long InRange(SqliteStatement& statement, const MirrorKey& first, const MirrorKey& last);

    std::unique_ptr<SqliteConnection> m_connection;
    std::unique_ptr<SqliteStatement> m_oldest;
    std::unique_ptr<SqliteStatement> m_remove;
    std::unique_ptr<SqliteStatement> m_countRange;
    std::unique_ptr<SqliteStatement> m_removeRange;
};
