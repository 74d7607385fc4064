#include "store/SqliteConnection.h"

#include "store/DatabaseError.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace {
// A second connection waiting for another's write lock waits this long
// before the operation fails with "database is locked".
constexpr std::chrono::milliseconds kBusyTimeout{10000};

// The engine's own bound for copying its log into the database after a commit.
constexpr int kCheckpointFrames = 1000;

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

int Committed(void* done, sqlite3* db, const char* name, int frames)
{
    const bool copied = frames >= kCheckpointFrames;
    if (copied)
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    try {
        (*static_cast<std::function<void(bool)>*>(done))(copied);
    } catch (...) {
        // Nothing may leave through the engine's frames.
    }
    return SQLITE_OK;
}

} // namespace

void SqliteConnection::Closer::operator()(sqlite3* db) const
{
    sqlite3_close_v2(db);
}

SqliteConnection::SqliteConnection(const QString& path, Access access) : m_path(path)
{
    const bool readOnly = access == Access::ReadOnly;
    if (!readOnly)
        KeepToOwner(path);
    sqlite3* raw = nullptr;
    QByteArray utf8 = path.toUtf8();
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_FULLMUTEX;
    // Reading a file in write-ahead-log mode needs its index file beside it,
    // which a folder that may not be written cannot take. No program can write
    // into such a file either (its log could not be made), so it is read as
    // one that does not change.
    if (readOnly && !QFileInfo(QFileInfo(path).absolutePath()).isWritable()) {
        utf8 = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded).toUtf8()
            + "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    const int rc = sqlite3_open_v2(utf8.constData(), &raw, flags, nullptr);
    m_db.reset(raw); // a failed open still hands back a handle that must be closed
    if (rc != SQLITE_OK) {
        if (!raw)
            throw DatabaseError::FromEngine(rc, path, QString::fromUtf8(sqlite3_errstr(rc)));
        ThrowLastError();
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, static_cast<int>(kBusyTimeout.count()));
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

void SqliteConnection::AfterEachCommit(std::function<void(bool logCopied)> done)
{
    m_afterCommit = std::make_unique<std::function<void(bool)>>(std::move(done));
    sqlite3_wal_hook(m_db.get(), &Committed, m_afterCommit.get());
}

long long SqliteConnection::LastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db.get());
}

bool SqliteConnection::InTransaction() const
{
    return sqlite3_get_autocommit(m_db.get()) == 0;
}
