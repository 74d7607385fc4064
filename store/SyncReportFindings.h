#pragma once

struct SyncReport;
class SqliteConnection;

// The columns of SyncReports that keep what a download found of the
// console's times: the records set aside and their span, the first record
// whose rain is unknown, the console's clock and the records of odd dates.
namespace SyncReportFindings {

// Adds them to the table; part of the schema's upgrade.
void AddColumns(SqliteConnection& connection);

// Writes them into the report row just added.
void Write(SqliteConnection& connection, long long reportRowId, const SyncReport& report);

} // namespace SyncReportFindings
