#include "store/SetAsideRecords.h"

#include "station/OleDate.h"
#include "store/CRecordStore.h"
#include "store/DatabaseNames.h"
#include "store/DatabaseSchema.h"
#include "store/LocalTimeOffsets.h"
#include "store/RecordFields.h"
#include "store/RecordRowReader.h"
#include "store/SqlText.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"

namespace SetAsideRecords {
namespace {

using SqlText::Quoted;

std::string Columns()
{
    std::string list;
    for (const RecordFields::Field& field : RecordFields::kAll)
        list += (list.empty() ? "" : ", ") + Quoted(field.name);
    return list;
}

std::string Parameters()
{
    std::string list;
    for (const RecordFields::Field& field : RecordFields::kAll)
        list += (list.empty() ? ":" : ", :") + std::string(field.name);
    return list;
}

// A row of Records at the same time (within a second) and offset.
std::string SameTimeIn(std::string_view table)
{
    const std::string time = Quoted(RecordFields::Time);
    return " FROM " + Quoted(table) + " WHERE " + time + " BETWEEN :from AND :to AND " + Quoted(RecordFields::UtcOffset)
        + " = :offset";
}

void BindSameTime(SqliteStatement& statement, double time, long long offset)
{
    statement.Bind(statement.ParameterIndex("from"), time - OleDate::kOneSecond);
    statement.Bind(statement.ParameterIndex("to"), time + OleDate::kOneSecond);
    statement.Bind(statement.ParameterIndex("offset"), offset);
}

} // namespace

void Create(SqliteConnection& connection)
{
    std::string sql = "CREATE TABLE IF NOT EXISTS " + Quoted(kTable) + " (";
    for (const RecordFields::Field& field : RecordFields::kAll)
        sql += Quoted(field.name) + " " + std::string(RecordFields::SqlType(field.type)) + ", ";
    sql += Quoted(SetAsideAt) + " REAL NOT NULL, " + Quoted(Reason) + " INTEGER NOT NULL)";
    connection.Execute(sql.c_str());
}

std::unique_ptr<SqliteStatement> TimeTakenQuery(SqliteConnection& connection)
{
    return std::make_unique<SqliteStatement>(connection, "SELECT 1" + SameTimeIn(DatabaseNames::kRecords) + " LIMIT 1");
}

bool TimeTaken(SqliteStatement& query, const WeatherRecord& record)
{
    query.Reset();
    BindSameTime(query, record.Time, WithKnownOffset(record).UtcOffset);
    return query.Step();
}

void Add(SqliteConnection& connection, const WeatherRecord& record, double setAsideAt, SetAsideReason reason)
{
    SqliteStatement insert(connection,
                           "INSERT INTO " + Quoted(kTable) + " (" + Columns() + ", " + Quoted(SetAsideAt) + ", "
                               + Quoted(Reason) + ") VALUES (" + Parameters() + ", :" + std::string(SetAsideAt)
                               + ", :" + std::string(Reason) + ")");
    CRecordStore::BindRecord(insert, record, setAsideAt);
    insert.Bind(insert.ParameterIndex(SetAsideAt), setAsideAt);
    insert.Bind(insert.ParameterIndex(Reason), static_cast<int>(reason));
    insert.Step();
}

std::vector<Entry> List(SqliteConnection& connection, std::optional<double> from, std::optional<double> to)
{
    const std::string time = Quoted(RecordFields::Time);
    SqliteStatement query(connection,
                          "SELECT rowid, *" + std::string(" FROM ") + Quoted(kTable) + " WHERE " + time
                              + " >= :from AND " + time + " <= :to ORDER BY " + time + ", rowid");
    query.Bind(query.ParameterIndex("from"), from.value_or(-1e9));
    query.Bind(query.ParameterIndex("to"), to.value_or(1e9));
    std::vector<Entry> entries;
    std::optional<RecordRowReader> reader;
    while (query.Step()) {
        if (!reader)
            reader.emplace(query, true);
        Entry entry;
        entry.id = query.Integer(0);
        reader->Read(query, entry.record);
        entry.setAsideAt = query.Double(query.RequiredColumnIndex(SetAsideAt));
        entry.reason = static_cast<SetAsideReason>(query.Integer(query.RequiredColumnIndex(Reason)));
        entries.push_back(entry);
    }
    return entries;
}

Restored Restore(SqliteConnection& connection, double from, double to)
{
    Restored result;
    int moved = 0;
    SqliteStatement remove(connection, "DELETE" + SameTimeIn(DatabaseNames::kRecords));
    SqliteStatement move(connection,
                         "INSERT INTO " + Quoted(DatabaseNames::kRecords) + " (" + Columns() + ") SELECT " + Columns()
                             + " FROM " + Quoted(kTable) + " WHERE rowid = :id");
    SqliteStatement drop(connection, "DELETE FROM " + Quoted(kTable) + " WHERE rowid = :id");
    for (const Entry& entry : List(connection, from, to)) {
        remove.Reset();
        BindSameTime(remove, entry.record.Time, entry.record.UtcOffset);
        remove.Step();
        for (SqliteStatement* statement : {&move, &drop}) {
            statement->Reset();
            statement->Bind(statement->ParameterIndex("id"), entry.id);
            statement->Step();
        }
        ++moved;
    }
    DatabaseSchema::RebuildRainDays(connection);
    // The sums of every row from the span on count the restored rain.
    const std::string time = Quoted(RecordFields::Time);
    SqliteStatement later(connection,
                          "SELECT rowid, " + time + " FROM " + Quoted(DatabaseNames::kRecords) + " WHERE " + time
                              + " >= :from ORDER BY " + time + ", rowid");
    later.Bind(later.ParameterIndex("from"), from - OleDate::kOneSecond);
    while (moved > 0 && later.Step())
        result.later.emplace_back(later.Integer(0), later.Double(1));
    result.moved = moved;
    return result;
}

std::string ReasonText(SetAsideReason reason)
{
    switch (reason) {
    case SetAsideReason::OtherReadingsAtStoredTime: return "other readings at a stored time";
    }
    return "unknown";
}

} // namespace SetAsideRecords
