#include "store/RecordZoneUpgrade.h"

#include "store/DatabaseNames.h"
#include "store/LocalTimeOffsets.h"
#include "store/RecordFields.h"
#include "store/SetAsideRecords.h"
#include "store/SqlText.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"

#include <set>
#include <string>

namespace RecordZoneUpgrade {
namespace {

using SqlText::Quoted;

std::set<std::string> RecordsColumns(SqliteConnection& connection)
{
    std::set<std::string> columns;
    SqliteStatement info(connection, "PRAGMA table_info(" + Quoted(DatabaseNames::kRecords) + ")");
    while (info.Step())
        columns.insert(info.Value(1).toString().toStdString());
    return columns;
}

void AddMissingColumns(SqliteConnection& connection)
{
    const std::set<std::string> present = RecordsColumns(connection);
    for (std::string_view column : {RecordFields::UtcOffset, RecordFields::LocalTimeKind}) {
        if (present.contains(std::string(column)))
            continue;
        connection.Execute(
            ("ALTER TABLE " + Quoted(DatabaseNames::kRecords) + " ADD COLUMN " + Quoted(column) + " INTEGER").c_str());
    }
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
}

} // namespace RecordZoneUpgrade
