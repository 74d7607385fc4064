#include "store/RecordRangePager.h"

#include "store/DatabaseError.h"
#include "store/RecordRowReader.h"
#include "store/RecordsSql.h"
#include "store/SqliteStatement.h"

#include <algorithm>
#include <string>

namespace {

using SqlText::Quoted;

// Pages are reserved whole up to this many records; larger ones grow as read.
constexpr int kLargestReservedPage = 16384;

// The result columns of a page: every column, or the time and those named
// (each must be a column of Records).
std::string SelectedColumns(const QStringList& columns)
{
    if (columns.isEmpty())
        return "*";
    std::string list = Quoted(RecordFields::Time);
    for (const QString& column : columns) {
        const RecordFields::Field* field = RecordFields::Find(column);
        if (!field || RecordFields::NameText(field->name) != column)
            throw DatabaseError(QStringLiteral("Item cannot be found: %1").arg(column));
        list += ", " + Quoted(field->name);
    }
    return list;
}

} // namespace

RecordRangePager::RecordRangePager(SqliteConnection& connection) : m_connection(connection)
{
}

long long RecordRangePager::Count(double from, double to)
{
    SqliteStatement query(m_connection, "SELECT count(*)" + RecordsSql::FromRecords() + RecordsSql::RangeCondition());
    query.Bind(query.ParameterIndex("from"), from);
    query.Bind(query.ParameterIndex("to"), to);
    query.Step();
    return query.Integer(0);
}

long long RecordRangePager::CountUpTo(double from, double to, long long atMost)
{
    SqliteStatement query(m_connection,
                          "SELECT count(*) FROM (SELECT 1" + RecordsSql::FromRecords() + RecordsSql::RangeCondition()
                              + " LIMIT :atMost)");
    query.Bind(query.ParameterIndex("from"), from);
    query.Bind(query.ParameterIndex("to"), to);
    query.Bind(query.ParameterIndex("atMost"), atMost);
    query.Step();
    return query.Integer(0);
}

RecordPage RecordRangePager::Read(double from, double to, const std::optional<RangeKey>& after, int limit,
                                  const QStringList& columns)
{
    // After a page the range restarts at the last row's time, so the index
    // seeks straight to it; rows of that same time are told apart by rowid.
    const std::string time = Quoted(RecordFields::Time);
    SqliteStatement query(
        m_connection,
        "SELECT rowid AS " + Quoted("RecordRowId") + ", " + SelectedColumns(columns) + RecordsSql::FromRecords()
            + (after ? time + " >= :after AND " + time + " <= :to AND (" + time + " > :after OR rowid > :afterRow)"
                     : RecordsSql::RangeCondition())
            + RecordsSql::OrderByTime() + " LIMIT :limit");
    if (after) {
        query.Bind(query.ParameterIndex("after"), after->time);
        query.Bind(query.ParameterIndex("afterRow"), after->rowId);
    } else {
        query.Bind(query.ParameterIndex("from"), from);
    }
    query.Bind(query.ParameterIndex("to"), to);
    query.Bind(query.ParameterIndex("limit"), limit);

    RecordPage page;
    page.records.reserve(static_cast<std::size_t>(std::clamp(limit, 0, kLargestReservedPage)));
    RangeKey last;
    std::optional<RecordRowReader> reader;
    while (query.Step()) {
        if (!reader)
            reader.emplace(query, columns.isEmpty());
        WeatherRecord& record = page.records.emplace_back();
        reader->Read(query, record);
        last = {record.Time, query.Integer(0)};
    }
    if (limit > 0 && static_cast<int>(page.records.size()) == limit)
        page.next = last;
    return page;
}
