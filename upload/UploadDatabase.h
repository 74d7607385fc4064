#pragma once

#include <QString>

#include <memory>
#include <string_view>

class SqliteConnection;

// The upload tables of the history database: the outbox of observations to
// send and the status of each service.
namespace UploadDatabase {

inline constexpr std::string_view kOutbox = "UploadOutbox";
inline constexpr std::string_view kStatus = "UploadStatus";

// Creates both tables when missing; works inside a caller's transaction too.
// Throws DatabaseError.
void PrepareTables(SqliteConnection& connection);

// Whether the file holds both tables (a file the uploaders never opened does not).
bool HasTables(SqliteConnection& connection);

// A connection of its own to the history database, its tables ready.
// Throws DatabaseError.
std::unique_ptr<SqliteConnection> Open(const QString& path);

// The uploaders' connection. Its writes (removals after a service accepted,
// status) are not flushed to disk at each commit: a power cut may undo one,
// and that only sends an observation twice, never loses one.
std::unique_ptr<SqliteConnection> OpenForSending(const QString& path);

} // namespace UploadDatabase
