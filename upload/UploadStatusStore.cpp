#include "upload/UploadStatusStore.h"

#include "store/DatabaseError.h"
#include "store/SqlText.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/UploadTables.h"

#include <QTimeZone>

#include <sqlite3.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

using SqlText::Quoted;

// SqliteStatement binds numbers only; the reasons are the one text this
// table keeps, so their statements bind through the engine directly.
void ExecuteWithText(SqliteConnection& connection, const std::string& sql,
                     const std::vector<std::variant<long long, QString>>& values)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(connection.Handle(), sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
        connection.ThrowLastError();
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, &sqlite3_finalize);
    int index = 1;
    for (const auto& value : values) {
        int rc = SQLITE_OK;
        if (const auto* number = std::get_if<long long>(&value)) {
            rc = sqlite3_bind_int64(raw, index, *number);
        } else {
            const QByteArray utf8 = std::get<QString>(value).toUtf8();
            rc = sqlite3_bind_text(raw, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            connection.ThrowLastError();
        ++index;
    }
    if (sqlite3_step(raw) != SQLITE_DONE)
        connection.ThrowLastError();
}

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
    ExecuteWithText(m_connection,
                    Update("\"LastFailure\" = ?2, \"FailureReason\" = ?3, \"FailuresInARow\" = \"FailuresInARow\" + 1"),
                    {Key(target), static_cast<long long>(utcSeconds), reason});
}

void UploadStatusStore::SetBlock(UploadTarget target, UploadBlock block, const QString& reason)
{
    EnsureRow(target);
    ExecuteWithText(m_connection, Update("\"Block\" = ?2, \"BlockReason\" = ?3"),
                    {Key(target), static_cast<long long>(block), reason});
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
