#include "store/UploadTables.h"

#include "store/SqlText.h"
#include "store/DatabaseError.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/UploadObservation.h"

#include <algorithm>
#include <array>
#include <string>

namespace UploadTables {
namespace {

using SqlText::Quoted;

std::string CreateOutbox()
{
    std::string sql = "CREATE TABLE IF NOT EXISTS " + Quoted(kOutbox)
        + " (\"Id\" INTEGER PRIMARY KEY, \"Service\" INTEGER NOT NULL, \"Time\" INTEGER NOT NULL";
    for (const ObservationField& field : kObservationFields)
        sql += ", " + Quoted(field.column) + " REAL";
    return sql + ")";
}

std::string CreateOutboxIndex()
{
    return "CREATE INDEX IF NOT EXISTS \"UploadOutboxByService\" ON " + Quoted(kOutbox)
        + " (\"Service\", \"Time\", \"Id\")";
}

std::string CreateStatus()
{
    return "CREATE TABLE IF NOT EXISTS " + Quoted(kStatus)
        + " (\"Service\" INTEGER PRIMARY KEY, \"LastSuccess\" INTEGER, \"LastFailure\" INTEGER,"
          " \"FailureReason\" TEXT, \"FailuresInARow\" INTEGER NOT NULL DEFAULT 0,"
          " \"Block\" INTEGER NOT NULL DEFAULT 0, \"BlockReason\" TEXT,"
          " \"Superseded\" INTEGER NOT NULL DEFAULT 0, \"Dropped\" INTEGER NOT NULL DEFAULT 0)";
}

} // namespace

std::string InsertStatusRowSql()
{
    return "INSERT OR IGNORE INTO " + Quoted(kStatus) + " (\"Service\") VALUES (?1)";
}

void Prepare(SqliteConnection& connection)
{
    connection.Execute(CreateOutbox().c_str());
    connection.Execute(CreateOutboxIndex().c_str());
    connection.Execute(CreateStatus().c_str());
}

namespace {

constexpr std::array<const char*, 2> kBacklogColumns{"TooOld", "TooOldHours"};

bool HasColumn(SqliteConnection& connection, std::string_view table, std::string_view column)
{
    SqliteStatement has(connection, "SELECT count(*) FROM pragma_table_info(?1) WHERE name = ?2");
    has.Bind(1, QString::fromLatin1(table.data(), static_cast<qsizetype>(table.size())));
    has.Bind(2, QString::fromLatin1(column.data(), static_cast<qsizetype>(column.size())));
    has.Step();
    return has.Integer(0) > 0;
}

bool StatusHasColumn(SqliteConnection& connection, const char* column)
{
    return HasColumn(connection, kStatus, column);
}

} // namespace

bool HasBacklogColumns(SqliteConnection& connection)
{
    return std::all_of(kBacklogColumns.begin(), kBacklogColumns.end(),
                       [&](const char* column) { return StatusHasColumn(connection, column); });
}

void AddBacklogColumns(SqliteConnection& connection)
{
    for (const char* column : kBacklogColumns) {
        // A file brought back to an older version number may have them already.
        if (StatusHasColumn(connection, column))
            continue;
        connection.Execute(
            ("ALTER TABLE " + Quoted(kStatus) + " ADD COLUMN " + Quoted(column) + " INTEGER NOT NULL DEFAULT 0")
                .c_str());
    }
}

void AddObservationColumns(SqliteConnection& connection)
{
    for (const ObservationField& field : kObservationFields) {
        if (!HasColumn(connection, kOutbox, field.column))
            connection.Execute(
                ("ALTER TABLE " + Quoted(kOutbox) + " ADD COLUMN " + Quoted(field.column) + " REAL").c_str());
    }
}

bool Exist(SqliteConnection& connection)
{
    // A statement on a missing table does not compile.
    try {
        SqliteStatement outbox(connection, "SELECT 1 FROM " + Quoted(kOutbox));
        SqliteStatement status(connection, "SELECT 1 FROM " + Quoted(kStatus));
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

} // namespace UploadTables
