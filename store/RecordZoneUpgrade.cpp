#include "store/RecordZoneUpgrade.h"

#include "store/DatabaseNames.h"
#include "store/LocalTimeOffsets.h"
#include "store/RecordFields.h"
#include "store/SetAsideRecords.h"
#include "store/SqlText.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/SyncReportFindings.h"
#include "store/TableColumns.h"

#include <string>

namespace RecordZoneUpgrade {
namespace {

using SqlText::Quoted;

void AddMissingColumns(SqliteConnection& connection)
{
    for (std::string_view column : {RecordFields::UtcOffset, RecordFields::LocalTimeKind})
        AddColumnIfMissing(connection, DatabaseNames::kRecords, column, "INTEGER");
}

void FillOffsets(SqliteConnection& connection)
{
    SqliteStatement rows(connection,
                         "SELECT rowid, " + Quoted(RecordFields::Time) + " FROM " + Quoted(DatabaseNames::kRecords)
                             + " WHERE " + Quoted(RecordFields::UtcOffset) + " IS NULL ORDER BY rowid");
    SqliteStatement update(connection,
                           "UPDATE " + Quoted(DatabaseNames::kRecords) + " SET " + Quoted(RecordFields::UtcOffset)
                               + " = :offset, " + Quoted(RecordFields::LocalTimeKind) + " = :kind WHERE rowid = :id");
    LocalTimeOffsets offsets;
    while (rows.Step()) {
        const ZoneReading reading = offsets.Next(rows.Double(1));
        update.Reset();
        update.Bind(update.ParameterIndex("offset"), reading.offsetMinutes);
        update.Bind(update.ParameterIndex("kind"), static_cast<int>(reading.kind));
        update.Bind(update.ParameterIndex("id"), rows.Integer(0));
        update.Step();
    }
}

} // namespace

void Run(SqliteConnection& connection)
{
    AddMissingColumns(connection);
    FillOffsets(connection);
    SetAsideRecords::Create(connection);
    SyncReportFindings::AddColumns(connection);
}

} // namespace RecordZoneUpgrade
