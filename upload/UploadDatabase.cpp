#include "upload/UploadDatabase.h"

#include "store/SqliteConnection.h"
#include "store/UploadTables.h"

namespace UploadDatabase {
std::unique_ptr<SqliteConnection> Open(const QString& path)
{
    auto connection = std::make_unique<SqliteConnection>(path);
    // The record store works in WAL mode; a file the uploaders open first gets it too.
    connection->UseWriteAheadLog();
    UploadTables::Prepare(*connection);
    return connection;
}

std::unique_ptr<SqliteConnection> OpenForSending(const QString& path)
{
    auto connection = Open(path);
    connection->Execute("PRAGMA synchronous=NORMAL");
    return connection;
}

} // namespace UploadDatabase
