// The cursor queries of the record store: a query leaves its rows on one of
// the two cursors, read with IsEof/GetColumn/MoveNext.
#include "store/CRecordStore.h"

#include "store/DatabaseError.h"
#include "store/DatabaseNames.h"
#include "store/RecordFields.h"
#include "store/RecordsSql.h"
#include "store/SqlText.h"
#include "store/SqliteStatement.h"

#include <string>

namespace {

using namespace DatabaseNames;
using RecordsSql::FromRecords;
using RecordsSql::OrderByTime;
using RecordsSql::RangeCondition;
using SqlText::Quoted;

std::string RainSumOf(const std::string& condition)
{
    return "SELECT sum(" + Quoted(RecordFields::Rain) + ") AS " + Quoted("Sum") + FromRecords() + condition;
}

} // namespace

CRecordStore::CursorState& CRecordStore::State(Cursor cursor)
{
    return m_cursors[static_cast<std::size_t>(cursor)];
}

const CRecordStore::CursorState& CRecordStore::State(Cursor cursor) const
{
    return m_cursors[static_cast<std::size_t>(cursor)];
}

void CRecordStore::OpenCursor(Cursor cursor, std::unique_ptr<SqliteStatement> statement)
{
    CursorState& state = State(cursor);
    state = {};
    const bool hasRow = statement->Step();
    state.statement = std::move(statement);
    state.eof = !hasRow;
}

SqliteStatement& CRecordStore::CurrentRow(Cursor cursor)
{
    Connection();
    CursorState& state = State(cursor);
    if (!state.statement || state.eof)
        throw DatabaseError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return *state.statement;
}

bool CRecordStore::IsEof(Cursor cursor) const
{
    const CursorState& state = State(cursor);
    return !state.statement || state.eof;
}

int CRecordStore::MoveNext(Cursor cursor)
{
    return Run([&] {
        SqliteStatement& row = CurrentRow(cursor);
        State(cursor).eof = !row.Step();
    });
}

void CRecordStore::CloseCursor(Cursor cursor)
{
    State(cursor) = {};
}

QVariant CRecordStore::GetColumn(Cursor cursor, const QString& name)
{
    QVariant value;
    Run([&] {
        const SqliteStatement& row = CurrentRow(cursor);
        const int column = row.ColumnIndex(name);
        if (column < 0)
            throw DatabaseError(QStringLiteral("Item cannot be found: %1").arg(name));
        value = row.Value(column);
    });
    return value;
}

// ---- Queries ---------------------------------------------------------------

int CRecordStore::SelectRange(double from, double to, const QString& column)
{
    return Run([&] {
        OpenRangeQuery(Cursor::Record,
                       "SELECT *" + FromRecords() + RangeCondition() + PresentIn(column) + OrderByTime(), from, to);
    });
}

int CRecordStore::SelectMaxMin(double from, double to, const QString& column)
{
    return Run([&] {
        const std::string name = Quoted(CheckedColumn(column));
        OpenRangeQuery(Cursor::Record,
                       "SELECT max(" + name + ") AS " + Quoted("MAX1") + ", min(" + name + ") AS " + Quoted("Min1")
                           + FromRecords() + RangeCondition() + PresentIn(column),
                       from, to);
    });
}

int CRecordStore::SelectCount(double from, double to, const QString& column)
{
    return Run([&] {
        OpenRangeQuery(Cursor::Record,
                       "SELECT count(*) AS " + Quoted("Count") + FromRecords() + RangeCondition() + PresentIn(column),
                       from, to);
    });
}

int CRecordStore::SelectLatest(int n)
{
    return Run([&] {
        auto query
            = Prepare("SELECT *" + FromRecords() + "rowid IN (SELECT rowid FROM " + Quoted(kRecords) + " ORDER BY "
                      + Quoted(RecordFields::Time) + " DESC, rowid DESC LIMIT :n)" + OrderByTime());
        query->Bind(query->ParameterIndex("n"), n);
        OpenCursor(Cursor::Latest, std::move(query));
    });
}

int CRecordStore::SelectRainSum(double from, double to)
{
    return Run([&] { OpenRangeQuery(Cursor::Record, RainSumOf(RangeCondition()), from, to); });
}

int CRecordStore::SelectRainTotal(double to)
{
    return Run(
        [&] { OpenRangeQuery(Cursor::Record, RainSumOf(Quoted(RecordFields::Time) + " <= :to"), std::nullopt, to); });
}

void CRecordStore::OpenRangeQuery(Cursor cursor, const std::string& sql, std::optional<double> from, double to)
{
    auto query = Prepare(sql);
    if (from)
        query->Bind(query->ParameterIndex("from"), *from);
    query->Bind(query->ParameterIndex("to"), to);
    OpenCursor(cursor, std::move(query));
}

std::string CRecordStore::PresentIn(const QString& column)
{
    return " AND " + Quoted(CheckedColumn(column)) + " <> 65535";
}

// ---- Records ---------------------------------------------------------------

int CRecordStore::AppendRecord()
{
    if (!m_pRecord) {
        ShowError(QStringLiteral("No record to append."));
        return 2;
    }
    return AppendRecord(*m_pRecord);
}
