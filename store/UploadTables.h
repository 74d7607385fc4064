#pragma once

#include <string>
#include <string_view>

class SqliteConnection;

// The upload tables of the history database: the outbox of observations to
// send and the status of each service. A service is kept by its stored
// number, which never changes.
namespace UploadTables {

inline constexpr std::string_view kOutbox = "UploadOutbox";
inline constexpr std::string_view kStatus = "UploadStatus";

// Adds the status row of the service in ?1 when it has none yet.
std::string InsertStatusRowSql();

// Creates both tables when missing: a step of the schema (DatabaseSchema).
// Throws DatabaseError.
void Prepare(SqliteConnection& connection);
// Adds to the status table the count of observations dropped as older than
// the service's backlog ("TooOld") and that age in hours ("TooOldHours"):
// a later step of the schema. Throws DatabaseError.
void AddBacklogColumns(SqliteConnection& connection);
// Adds to the outbox each reading's column it does not have yet (empty in
// the rows already queued): a later step of the schema. Throws DatabaseError.
void AddObservationColumns(SqliteConnection& connection);
// Whether the status table has them (a file only read, never upgraded, may not).
bool HasBacklogColumns(SqliteConnection& connection);
// Whether the file holds both tables: one made before they were, and never
// opened for writing since, does not. Throws DatabaseError.
bool Exist(SqliteConnection& connection);

} // namespace UploadTables
