#pragma once

class SqliteConnection;

// The schema step that gives every record its UTC offset: the UtcOffset and
// LocalTimeKind columns of Records (a file made by this program has them
// from its first step), filled for the rows an earlier program stored from
// the PC's time zone rules, walking the rows in the order they were stored
// as a download walks a ring (see LocalTimeOffsets); and the table of the
// records set aside (SetAsideRecords).
namespace RecordZoneUpgrade {

void Run(SqliteConnection& connection);

} // namespace RecordZoneUpgrade
