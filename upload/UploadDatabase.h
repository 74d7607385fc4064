#pragma once

#include <QString>

#include <memory>

class SqliteConnection;

// The upload tables of the history database: the outbox of observations to
// send and the status of each service.
namespace UploadDatabase {

// A connection of its own to the history database, its tables ready.
// Throws DatabaseError.
std::unique_ptr<SqliteConnection> Open(const QString& path);

// The uploaders' connection. Its writes (removals after a service accepted,
// status) are not flushed to disk at each commit: a power cut may undo one,
// and that only sends an observation twice, never loses one.
std::unique_ptr<SqliteConnection> OpenForSending(const QString& path);

} // namespace UploadDatabase
