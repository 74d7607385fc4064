#pragma once

class SqliteConnection;

// Brings a database file to the schema this program uses: the Records and
// Param tables, the index on Time, the per-day rain table, the download
// reports, the upload tables (UploadTables, with the backlog counts since
// version 6), the daily summaries, each record's UTC offset and the records
// set aside (RecordZoneUpgrade, version 7) and the shared archive's queue
// (MirrorQueue, version 8) and the outbox's rain of the past 24 hours
// (version 9). The version is
// kept in the file (PRAGMA user_version); each upgrade step runs in its own
// transaction, so a file is always at one whole version.
namespace DatabaseSchema {

inline constexpr int kCurrentVersion = 9;

// Sets the journal mode and upgrades the file. Throws DatabaseError, also for
// a file written by a newer program.
void Prepare(SqliteConnection& connection);

// Refills the per-day rain table from the Records rows.
void RebuildRainDays(SqliteConnection& connection);

} // namespace DatabaseSchema
