#pragma once

#include "store/DatabaseError.h"

#include <QString>

#include <functional>
#include <memory>

struct sqlite3;

// One connection to an SQLite file. Usable from one thread at a time; several
// connections (from several threads) may be open on the same file.
class SqliteConnection {
public:
    enum class Access { ReadWrite, ReadOnly };

    // Opens the file, creating it when missing; ReadOnly opens an existing
    // file for reading only, so that a file in a folder that may not be
    // written (a backup, a share) can still be read. Throws DatabaseError.
    explicit SqliteConnection(const QString& path, Access access = Access::ReadWrite);

    // Runs statements that return no rows. Throws DatabaseError.
    void Execute(const char* sql);

    // Puts the file in write-ahead-log mode, so that readers never block a
    // writer nor it them. Throws DatabaseError.
    void UseWriteAheadLog();

    // The engine's text of the last error, without a trailing line break.
    QString LastErrorText() const;
    // The last error, with its cause and this connection's file.
    DatabaseError LastError() const;
    [[noreturn]] void ThrowLastError() const;

    const QString& Path() const { return m_path; }

    // Calls done after each commit on this connection, once the write lock is
    // released. A log grown to the engine's usual bound is first copied into
    // the database, as the engine does by itself when nothing is called, and
    // done is told whether it was. done must not throw; what it throws is dropped.
    void AfterEachCommit(std::function<void(bool logCopied)> done);

    long long LastInsertRowId() const;
    bool InTransaction() const;
    sqlite3* Handle() const { return m_db.get(); }

private:
    QString m_path;
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<std::function<void(bool)>> m_afterCommit; // where the engine's hook finds it, wherever this moves
    std::unique_ptr<sqlite3, Closer> m_db;
};
