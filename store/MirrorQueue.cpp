#include "store/MirrorQueue.h"

#include "store/DatabaseNames.h"
#include "store/DatabaseSchema.h"
#include "store/ReadingSink.h"
#include "store/SqlText.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/SqliteTransaction.h"

#include <QScopeGuard>

#include <sqlite3.h>

#include <string>

namespace {

using SqlText::Quoted;

const std::string& Queue()
{
    static const std::string table = Quoted(DatabaseNames::kMirrorQueue);
    return table;
}

const std::string& Starts()
{
    static const std::string table = Quoted(DatabaseNames::kMirrorStarts);
    return table;
}

std::string OldestSql()
{
    std::string sql = "SELECT q.\"RecordId\", q.\"Time\"";
    for (const RecordFields::Field& field : RecordFields::kAll)
        sql += ", r." + Quoted(field.name);
    // A queued row that a database reset took (or whose id a new row took)
    // comes back without values: the batch drops it and its entry goes with the batch.
    return sql + " FROM " + Queue() + " q LEFT JOIN " + Quoted(DatabaseNames::kRecords)
        + " r ON r.rowid = q.\"RecordId\" AND r." + Quoted(RecordFields::Time)
        + " = q.\"Time\" ORDER BY q.\"Time\", q.\"RecordId\" LIMIT ?1";
}

// The entries from one key to another, both included.
std::string KeyRange()
{
    return " WHERE (\"Time\", \"RecordId\") BETWEEN (?1, ?2) AND (?3, ?4)";
}

constexpr int kFirstValueColumn = 2;

} // namespace

void MirrorQueue::CreateTables(SqliteConnection& connection)
{
    connection.Execute(("CREATE TABLE IF NOT EXISTS " + Queue()
                        + " (\"Time\" REAL NOT NULL, \"RecordId\" INTEGER NOT NULL,"
                          " PRIMARY KEY (\"Time\", \"RecordId\"))")
                           .c_str());
    connection.Execute(("CREATE TABLE IF NOT EXISTS " + Starts() + " (\"Station\" TEXT PRIMARY KEY)").c_str());
}

void MirrorQueue::Add(SqliteConnection& connection, std::span<const StoredRecord> rows)
{
    SqliteStatement insert(connection, "INSERT OR IGNORE INTO " + Queue() + " VALUES (?1, ?2)");
    for (const StoredRecord& row : rows) {
        insert.Bind(1, row.record.Time);
        insert.Bind(2, static_cast<long long>(row.rowId));
        insert.Step();
        insert.Reset();
    }
}

long long MirrorQueue::CountWaiting(const QString& path)
{
    SqliteConnection connection(path, SqliteConnection::Access::ReadOnly);
    SqliteStatement table(connection, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
    table.Bind(1,
               QString::fromLatin1(DatabaseNames::kMirrorQueue.data(),
                                   static_cast<qsizetype>(DatabaseNames::kMirrorQueue.size())));
    table.Step();
    if (table.Integer(0) == 0)
        return 0;
    SqliteStatement count(connection, "SELECT count(*) FROM " + Queue());
    count.Step();
    return count.Integer(0);
}

std::unique_ptr<MirrorQueue> MirrorQueue::Open(const QString& path)
{
    auto connection = std::make_unique<SqliteConnection>(path);
    DatabaseSchema::Prepare(*connection);
    // Its removals are not flushed at each commit: a power cut may undo one,
    // which sends a batch again, and the server keeps no row twice.
    connection->Execute("PRAGMA synchronous=NORMAL");
    return std::unique_ptr<MirrorQueue>(new MirrorQueue(std::move(connection)));
}

MirrorQueue::MirrorQueue(std::unique_ptr<SqliteConnection> connection)
    : m_connection(std::move(connection))
    , m_oldest(std::make_unique<SqliteStatement>(*m_connection, OldestSql()))
    , m_remove(std::make_unique<SqliteStatement>(
          *m_connection, "DELETE FROM " + Queue() + " WHERE \"Time\" = ?1 AND \"RecordId\" = ?2"))
    , m_countRange(std::make_unique<SqliteStatement>(*m_connection, "SELECT count(*) FROM " + Queue() + KeyRange()))
    , m_removeRange(std::make_unique<SqliteStatement>(*m_connection, "DELETE FROM " + Queue() + KeyRange()))
{
}

MirrorQueue::~MirrorQueue() = default;

long long MirrorQueue::QueueWholeArchiveOnce(const QString& station)
{
    SqliteTransaction transaction(*m_connection);
    SqliteStatement start(*m_connection, "INSERT OR IGNORE INTO " + Starts() + " VALUES (?1)");
    start.Bind(1, station);
    start.Step();
    if (sqlite3_changes(m_connection->Handle()) == 0)
        return 0;
    m_connection->Execute(("INSERT OR IGNORE INTO " + Queue() + " SELECT " + Quoted(RecordFields::Time)
                           + ", rowid FROM " + Quoted(DatabaseNames::kRecords))
                              .c_str());
    const long long queued = sqlite3_changes(m_connection->Handle());
    transaction.Commit();
    return queued;
}

void MirrorQueue::Forget()
{
    SqliteTransaction transaction(*m_connection);
    m_connection->Execute(("DELETE FROM " + Queue()).c_str());
    m_connection->Execute(("DELETE FROM " + Starts()).c_str());
    transaction.Commit();
}

std::vector<MirrorKey> MirrorQueue::ReadOldest(int limit, const std::function<void(const MirrorRow&)>& each)
{
    // However the reading ends, the statement is ready for the next batch
    // (an unfinished one would hold the file's read snapshot).
    const auto reset = qScopeGuard([this] { m_oldest->Reset(); });
    m_oldest->Bind(1, limit);
    std::vector<MirrorKey> keys;
    keys.reserve(static_cast<std::size_t>(limit));
    MirrorRow row;
    while (m_oldest->Step()) {
        row.key = {m_oldest->Integer(0), m_oldest->Double(1)};
        for (std::size_t i = 0; i < row.values.size(); ++i) {
            const int column = kFirstValueColumn + static_cast<int>(i);
            row.values[i] = m_oldest->IsNull(column) ? std::nullopt : std::optional(m_oldest->Double(column));
        }
        keys.push_back(row.key);
        each(row);
    }
    return keys;
}

void MirrorQueue::Remove(std::span<const MirrorKey> keys)
{
    if (keys.empty())
        return;
    SqliteTransaction transaction(*m_connection);
    // A batch is one range of the queue, oldest first. While no entry joined
    // that range since it was read, the range goes in one statement, several
    // times faster than one entry after another.
    if (InRange(*m_countRange, keys.front(), keys.back()) == static_cast<long long>(keys.size())) {
        InRange(*m_removeRange, keys.front(), keys.back());
    } else {
        for (const MirrorKey& key : keys) {
            m_remove->Bind(1, key.queuedTime);
            m_remove->Bind(2, static_cast<long long>(key.rowId));
            m_remove->Step();
            m_remove->Reset();
        }
    }
    transaction.Commit();
}

long long MirrorQueue::InRange(SqliteStatement& statement, const MirrorKey& first, const MirrorKey& last)
{
    statement.Bind(1, first.queuedTime);
    statement.Bind(2, static_cast<long long>(first.rowId));
    statement.Bind(3, last.queuedTime);
    statement.Bind(4, static_cast<long long>(last.rowId));
    const long long count = statement.Step() ? statement.Integer(0) : 0;
    statement.Reset();
    return count;
}

long long MirrorQueue::Count()
{
    SqliteStatement count(*m_connection, "SELECT count(*) FROM " + Queue());
    count.Step();
    return count.Integer(0);
}
