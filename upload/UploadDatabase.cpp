#include "upload/UploadDatabase.h"

#include "store/SqliteConnection.h"
#include "store/DatabaseSchema.h"

namespace UploadDatabase {
std::unique_ptr<SqliteConnection> Open(const QString& path)
{
    auto connection = std::make_unique<SqliteConnection>(path);
    // The upload tables are part of the history database's schema; a file the
    // uploaders open first gets it whole (and the write-ahead log) too.
    DatabaseSchema::Prepare(*connection);
    return connection;
}

std::unique_ptr<SqliteConnection> OpenForSending(const QString& path)
{
    auto connection = Open(path);
    connection->Execute("PRAGMA synchronous=NORMAL");
    return connection;
}

} // namespace UploadDatabase
