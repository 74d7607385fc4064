#include "upload/UploadStatusStore.h"

#include "store/SqlText.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/UploadTables.h"

#include <QTimeZone>

#include <memory>
#include <string>

namespace {

using SqlText::Quoted;

// "UPDATE ... SET <assignments>" of the service in ?1.
std::string Update(const std::string& assignments)
{
    return "UPDATE " + Quoted(UploadTables::kStatus) + " SET " + assignments + " WHERE \"Service\" = ?1";
}

long long Key(UploadTarget target)
{
    return static_cast<long long>(target);
}

QDateTime TimeOf(const SqliteStatement& row, int column)
{
    if (row.IsNull(column))
        return {};
    return QDateTime::fromSecsSinceEpoch(row.Integer(column), QTimeZone::utc());
}

QString TextOf(const SqliteStatement& row, int column)
{
    return row.Value(column).toString();
}

} // namespace

UploadStatusStore::UploadStatusStore(SqliteConnection& connection) : m_connection(connection)
{
}

UploadStatusStore::~UploadStatusStore() = default;

// Both run once per observation sent: prepared once.
void UploadStatusStore::EnsureRow(UploadTarget target)
{
    if (!m_ensureRow)
        m_ensureRow = std::make_unique<SqliteStatement>(
            m_connection, "INSERT OR IGNORE INTO " + Quoted(UploadTables::kStatus) + " (\"Service\") VALUES (?1)");
    m_ensureRow->Bind(1, Key(target));
    m_ensureRow->Step();
    m_ensureRow->Reset();
}

void UploadStatusStore::RecordSuccess(UploadTarget target, qint64 utcSeconds)
{
    EnsureRow(target);
    if (!m_recordSuccess)
        m_recordSuccess
            = std::make_unique<SqliteStatement>(m_connection, Update("\"LastSuccess\" = ?2, \"FailuresInARow\" = 0"));
    m_recordSuccess->Bind(1, Key(target));
    m_recordSuccess->Bind(2, static_cast<long long>(utcSeconds));
    m_recordSuccess->Step();
    m_recordSuccess->Reset();
}

void UploadStatusStore::RecordFailure(UploadTarget target, qint64 utcSeconds, const QString& reason)
{
    EnsureRow(target);
    SqliteStatement update(
        m_connection,
        Update("\"LastFailure\" = ?2, \"FailureReason\" = ?3, \"FailuresInARow\" = \"FailuresInARow\" + 1"));
    update.Bind(1, Key(target));
    update.Bind(2, static_cast<long long>(utcSeconds));
    update.Bind(3, reason);
    update.Step();
}

void UploadStatusStore::SetBlock(UploadTarget target, UploadBlock block, const QString& reason)
{
    EnsureRow(target);
    SqliteStatement update(m_connection, Update("\"Block\" = ?2, \"BlockReason\" = ?3"));
    update.Bind(1, Key(target));
    update.Bind(2, static_cast<long long>(block));
    update.Bind(3, reason);
    update.Step();
}

void UploadStatusStore::ClearBlock(UploadTarget target, UploadBlock block)
{
    SqliteStatement update(m_connection, Update("\"Block\" = 0, \"BlockReason\" = NULL") + " AND \"Block\" = ?2");
    update.Bind(1, Key(target));
    update.Bind(2, static_cast<long long>(block));
    update.Step();
}

void UploadStatusStore::AddSuperseded(UploadTarget target, long long count)
{
    EnsureRow(target);
    SqliteStatement update(m_connection, Update("\"Superseded\" = \"Superseded\" + ?2"));
    update.Bind(1, Key(target));
    update.Bind(2, count);
    update.Step();
}

UploadStatus UploadStatusStore::Read(UploadTarget target)
{
    UploadStatus status;
    status.target = target;
    SqliteStatement row(m_connection,
                        "SELECT \"LastSuccess\", \"LastFailure\", \"FailureReason\", \"FailuresInARow\","
                        " \"Block\", \"BlockReason\", \"Superseded\", \"Dropped\" FROM "
                            + Quoted(UploadTables::kStatus) + " WHERE \"Service\" = ?1");
    row.Bind(1, Key(target));
    if (row.Step()) {
        status.lastSuccess = TimeOf(row, 0);
        status.lastFailure = TimeOf(row, 1);
        status.failureReason = TextOf(row, 2);
        status.failuresInARow = row.Integer(3);
        status.block = static_cast<UploadBlock>(row.Integer(4));
        status.blockReason = TextOf(row, 5);
        status.superseded = row.Integer(6);
        status.dropped = row.Integer(7);
    }
    return status;
}
