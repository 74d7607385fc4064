#include "store/MirrorQueue.h"

#include "store/DatabaseNames.h"
#include "store/DatabaseSchema.h"
#include "store/ReadingSink.h"
#include "store/SqlText.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/SqliteTransaction.h"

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

MirrorQueue::MirrorQueue(std::unique_ptr<SqliteConnection> connection) : m_connection(std::move(connection))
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

std::vector<MirrorRow> MirrorQueue::Oldest(int limit)
{
    if (!m_oldest)
        m_oldest = std::make_unique<SqliteStatement>(*m_connection, OldestSql());
    m_oldest->Bind(1, limit);
    std::vector<MirrorRow> rows;
    while (m_oldest->Step()) {
        MirrorRow& row = rows.emplace_back();
        row.rowId = m_oldest->Integer(0);
        row.queuedTime = m_oldest->Double(1);
        for (std::size_t i = 0; i < row.values.size(); ++i) {
            const int column = kFirstValueColumn + static_cast<int>(i);
            if (!m_oldest->IsNull(column))
                row.values[i] = m_oldest->Double(column);
        }
    }
    m_oldest->Reset();
    return rows;
}

void MirrorQueue::Remove(std::span<const MirrorRow> rows)
{
    if (!m_remove)
        m_remove = std::make_unique<SqliteStatement>(
            *m_connection, "DELETE FROM " + Queue() + " WHERE \"Time\" = ?1 AND \"RecordId\" = ?2");
    SqliteTransaction transaction(*m_connection);
    for (const MirrorRow& row : rows) {
        m_remove->Bind(1, row.queuedTime);
        m_remove->Bind(2, static_cast<long long>(row.rowId));
        m_remove->Step();
        m_remove->Reset();
    }
    transaction.Commit();
}

long long MirrorQueue::Count()
{
    SqliteStatement count(*m_connection, "SELECT count(*) FROM " + Queue());
    count.Step();
    return count.Integer(0);
}
