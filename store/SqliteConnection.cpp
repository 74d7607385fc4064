#include "store/SqliteConnection.h"

#include "store/DatabaseError.h"

#include <QFile>

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace {
// A second connection waiting for another's write lock waits this long
// before the operation fails with "database is locked".
constexpr std::chrono::milliseconds kBusyTimeout{10000};

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The history is the user's alone, whoever creates the file: a new database
// is made readable by its owner only, and one with wider rights is narrowed.
// SQLite gives the -wal and -shm files it makes the rights of the database;
// those left from an earlier run are narrowed as well. A file that cannot be
// made or changed here is left to the open that follows, which reports it.
void KeepToOwner(const QString& path)
{
    QFile database(path);
    if (database.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
        return; // an empty file is an empty database
    const QString files[] = {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
    for (const QString& file : files) {
        const QFileDevice::Permissions permissions = QFile::permissions(file);
        if (permissions != QFileDevice::Permissions()
            && (permissions & ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)))
            QFile::setPermissions(file, kOwnerOnly);
    }
}

} // namespace

void SqliteConnection::Closer::operator()(sqlite3* db) const
{
    sqlite3_close_v2(db);
}

SqliteConnection::SqliteConnection(const QString& path, Access access) : m_path(path)
{
    if (access == Access::ReadWrite)
        KeepToOwner(path);
    sqlite3* raw = nullptr;
    const QByteArray utf8 = path.toUtf8();
    // A query-only reader still opens read-write: a reader of a WAL file
    // takes its read locks in the -shm file, which needs writing.
    const int create = access == Access::ReadWrite ? SQLITE_OPEN_CREATE : 0;
    const int rc
        = sqlite3_open_v2(utf8.constData(), &raw, SQLITE_OPEN_READWRITE | create | SQLITE_OPEN_FULLMUTEX, nullptr);
    m_db.reset(raw); // a failed open still hands back a handle that must be closed
    if (rc != SQLITE_OK) {
        if (!raw)
            throw DatabaseError::FromEngine(rc, path, QString::fromUtf8(sqlite3_errstr(rc)));
        ThrowLastError();
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, static_cast<int>(kBusyTimeout.count()));
    if (access == Access::QueryOnly)
        Execute("PRAGMA query_only = ON");
}

void SqliteConnection::Execute(const char* sql)
{
    if (sqlite3_exec(m_db.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        ThrowLastError();
}

// Switching to the log takes the file for this connection alone, and the
// engine does not wait for that as it waits for a write lock: while another
// connection opens a new file at the same moment, the switch fails at once
// with "database is locked". It is tried again for as long as a write waits.
void SqliteConnection::UseWriteAheadLog()
{
    const auto giveUp = std::chrono::steady_clock::now() + kBusyTimeout;
    for (;;) {
        try {
            Execute("PRAGMA journal_mode=WAL");
            return;
        } catch (const DatabaseError& error) {
            if (error.Failure() != DatabaseFailure::InUse || std::chrono::steady_clock::now() >= giveUp)
                throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

QString SqliteConnection::LastErrorText() const
{
    QString text = QString::fromUtf8(sqlite3_errmsg(m_db.get()));
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

DatabaseError SqliteConnection::LastError() const
{
    return DatabaseError::FromEngine(sqlite3_extended_errcode(m_db.get()), m_path, LastErrorText());
}

void SqliteConnection::ThrowLastError() const
{
    throw LastError();
}

long long SqliteConnection::LastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db.get());
}

bool SqliteConnection::InTransaction() const
{
    return sqlite3_get_autocommit(m_db.get()) == 0;
}
