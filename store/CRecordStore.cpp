#include "store/CRecordStore.h"

#include "store/BackgroundQuickCheck.h"
#include "station/MessageBoxes.h"
#include "station/OleDate.h"
#include "store/DatabaseError.h"
#include "store/DatabaseNames.h"
#include "store/DatabaseRepair.h"
#include "store/DatabaseSchema.h"
#include "store/RainDay.h"
#include "store/RainSumCalculator.h"
#include "store/RecordFields.h"
#include "store/RecordRangePager.h"
#include "store/RecordsSql.h"
#include "store/SqlText.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/SqliteTransaction.h"

#include <cstdint>
#include <new>
#include <string>
#include <utility>

namespace {

using namespace DatabaseNames;
using RecordsSql::FromRecords;
using RecordsSql::OrderByTime;
using RecordsSql::RangeCondition;
using SqlText::Quoted;

struct ParamField {
    std::string_view column;
    std::int32_t DownloadParams::*field;
};
constexpr ParamField kPositionIntegers[] = {
    {Param::RainCounter, &DownloadParams::RainCounter},
    {Param::Page, &DownloadParams::m_nPage},
    {Param::PageRecord, &DownloadParams::m_nPage_Record},
};
constexpr ParamField kUnits[] = {
    {Param::InTempUnit, &DownloadParams::InTempUnit},     {Param::LightUnit, &DownloadParams::LightUnit},
    {Param::PressureUnit, &DownloadParams::PressureUnit}, {Param::RainUnit, &DownloadParams::RainUnit},
    {Param::WindUnit, &DownloadParams::WindUnit},
};

std::int32_t ReadInteger(const SqliteStatement& row, std::string_view name)
{
    return static_cast<std::int32_t>(row.Integer(row.RequiredColumnIndex(name)));
}

std::string ColumnList(bool asParameters)
{
    std::string list;
    for (const RecordFields::Field& field : RecordFields::kAll) {
        if (!list.empty())
            list += ", ";
        list += asParameters ? ":" + std::string(field.name) : Quoted(field.name);
    }
    return list;
}

std::string RainSumOf(const std::string& condition)
{
    return "SELECT sum(" + Quoted(RecordFields::Rain) + ") AS " + Quoted("Sum") + FromRecords() + condition;
}

} // namespace

CRecordStore::CRecordStore(MessageBoxes& boxes) : m_boxes(boxes)
{
}

CRecordStore::~CRecordStore()
{
    Close();
}

template <typename Operation>
int CRecordStore::Run(Operation&& operation, int failure)
{
    try {
        std::forward<Operation>(operation)();
        return 0;
    } catch (const DatabaseError& error) {
        // A damaged file is told of once; later refusals to write into it are silent.
        if (error.Failure() != DatabaseFailure::Damaged || !std::exchange(m_damageTold, true))
            ShowError(error.Text(m_path));
    } catch (const std::bad_alloc&) {
        ShowError(DatabaseError(DatabaseFailure::OutOfMemory, m_path).Text());
    }
    return failure;
}

void CRecordStore::ShowError(const QString& text) const
{
    m_boxes.Show({text, QString(), BoxIcon::Error, BoxButtons::Ok, BoxResult::Ok});
}

SqliteConnection& CRecordStore::Connection() const
{
    if (!m_connection)
        throw DatabaseError(DatabaseFailure::NotOpen, m_path);
    return *m_connection;
}

SqliteConnection& CRecordStore::WritableConnection()
{
    SqliteConnection& connection = Connection();
    if (!m_writable) {
        // The check StartWriteCheck started, or else one on this connection.
        const auto started = std::move(m_writeCheck);
        m_writable = (started ? started->Finding() : DatabaseRepair::QuickCheck(connection)).isEmpty();
    }
    if (!*m_writable)
        throw DatabaseError(DatabaseFailure::Damaged, m_path, DatabaseRepair::Advice(m_path));
    return connection;
}

void CRecordStore::StartWriteCheck()
{
    if (m_connection && !m_writable && !m_writeCheck)
        m_writeCheck = std::make_unique<BackgroundQuickCheck>(m_path);
}

int CRecordStore::CheckWritable()
{
    return Run([&] { WritableConnection(); });
}

std::unique_ptr<SqliteStatement> CRecordStore::Prepare(const std::string& sql)
{
    return std::make_unique<SqliteStatement>(Connection(), sql);
}

std::string_view CRecordStore::CheckedColumn(const QString& name)
{
    const RecordFields::Field* field = RecordFields::Find(name);
    if (!field)
        throw DatabaseError(QStringLiteral("Item cannot be found: %1").arg(name));
    return field->name;
}

int CRecordStore::Open(const QString& path)
{
    Close();
    m_path = path;
    const int result = Run([&] {
        auto connection = std::make_unique<SqliteConnection>(path);
        DatabaseSchema::Prepare(*connection);
        m_connection = std::move(connection);
    });
    return result == 0 ? 0 : -1;
}

void CRecordStore::Close()
{
    m_writeCheck.reset();
    for (CursorState& cursor : m_cursors)
        cursor = {};
    m_insertRecord.reset();
    m_addRainDay.reset();
    m_findRecord.reset();
    m_transaction.reset();
    m_writable.reset();
    m_damageTold = false;
    m_connection.reset();
}

bool CRecordStore::IsOpen() const
{
    return m_connection != nullptr;
}

// ---- Param row -------------------------------------------------------------

void CRecordStore::TransferParam(int groups, bool toDatabase, SqliteStatement& row)
{
    DownloadParams& params = *m_pParams;
    if (groups & kParamPosition) {
        if (toDatabase) {
            row.Bind(row.ParameterIndex(Param::RecordTime), params.RecordTime.value);
        } else {
            params.RecordTime = {row.Double(row.RequiredColumnIndex(Param::RecordTime)), OleDate::Status::Valid};
        }
        for (const ParamField& field : kPositionIntegers) {
            if (toDatabase)
                row.Bind(row.ParameterIndex(field.column), params.*field.field);
            else
                params.*field.field = ReadInteger(row, field.column);
        }
    }
    if (groups & kParamUnits) {
        for (const ParamField& field : kUnits) {
            if (toDatabase)
                row.Bind(row.ParameterIndex(field.column), params.*field.field);
            else
                params.*field.field = ReadInteger(row, field.column);
        }
    }
}

int CRecordStore::LoadParam(int groups, bool* rowFound)
{
    return Run([&] {
        if (!m_pParams)
            throw DatabaseError(QStringLiteral("No download parameters to load into."));
        auto row = Prepare("SELECT * FROM " + Quoted(kParam) + " ORDER BY rowid LIMIT 1");
        const bool found = row->Step();
        if (found)
            TransferParam(groups, false, *row);
        if (rowFound)
            *rowFound = found;
    });
}

int CRecordStore::SaveParam()
{
    return Run([&] {
        if (!m_pParams)
            throw DatabaseError(QStringLiteral("No download parameters to save."));
        SqliteTransaction unit(WritableConnection());
        auto first = Prepare("SELECT rowid FROM " + Quoted(kParam) + " ORDER BY rowid LIMIT 1");
        std::string columns;
        std::string values;
        std::string assignments;
        for (std::string_view column :
             {Param::RecordTime, Param::RainCounter, Param::Page, Param::PageRecord, Param::InTempUnit,
              Param::LightUnit, Param::PressureUnit, Param::RainUnit, Param::WindUnit}) {
            const char* separator = columns.empty() ? "" : ", ";
            columns += separator + Quoted(column);
            values += separator + (":" + std::string(column));
            assignments += separator + Quoted(column) + " = :" + std::string(column);
        }
        std::unique_ptr<SqliteStatement> write;
        if (first->Step()) {
            write = Prepare("UPDATE " + Quoted(kParam) + " SET " + assignments + " WHERE rowid = :row");
            write->Bind(write->ParameterIndex("row"), first->Integer(0));
        } else {
            write = Prepare("INSERT INTO " + Quoted(kParam) + " (" + columns + ") VALUES (" + values + ")");
        }
        TransferParam(kParamAll, true, *write);
        write->Step();
        unit.Commit();
    });
}

int CRecordStore::LoadPositionTime(std::optional<double>& time)
{
    return Run([&] {
        time.reset();
        auto row
            = Prepare("SELECT " + Quoted(Param::PositionTime) + " FROM " + Quoted(kParam) + " ORDER BY rowid LIMIT 1");
        if (row->Step() && !row->IsNull(0))
            time = row->Double(0);
    });
}

int CRecordStore::SavePositionTime(std::optional<double> time)
{
    return Run([&] {
        WritableConnection();
        auto write = Prepare("UPDATE " + Quoted(kParam) + " SET " + Quoted(Param::PositionTime)
                             + " = :time WHERE rowid = (SELECT min(rowid) FROM " + Quoted(kParam) + ")");
        // An unbound parameter is null.
        if (time)
            write->Bind(write->ParameterIndex("time"), *time);
        write->Step();
    });
}

// ---- Cursors ---------------------------------------------------------------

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

void CRecordStore::BindRecord(SqliteStatement& row, const WeatherRecord& record, double storedAt)
{
    // The statement names its parameters in the order of the fields
    // (ColumnList): the engine numbers them so, and a name looked up for
    // each of the fields of every row would cost more than the insert.
    int parameter = 0;
    for (const RecordFields::Field& field : RecordFields::kAll) {
        ++parameter;
        switch (field.type) {
        case RecordFields::Type::DateTime:
            row.Bind(parameter, field.dateTime ? record.*field.dateTime : storedAt);
            break;
        case RecordFields::Type::Integer: row.Bind(parameter, record.*field.integer); break;
        case RecordFields::Type::Single: row.Bind(parameter, static_cast<double>(record.*field.single)); break;
        }
    }
}

int CRecordStore::AppendRecord()
{
    if (!m_pRecord) {
        ShowError(QStringLiteral("No record to append."));
        return 2;
    }
    return AppendRecord(*m_pRecord);
}

int CRecordStore::AppendRecord(const WeatherRecord& record)
{
    return Run(
        [&] {
            SqliteConnection& connection = WritableConnection();
            if (!m_insertRecord) {
                m_insertRecord = Prepare("INSERT INTO " + Quoted(kRecords) + " (" + ColumnList(false) + ") VALUES ("
                                         + ColumnList(true) + ")");
                m_addRainDay = Prepare("INSERT INTO " + Quoted(kRainDays) + " VALUES (:day, :rain) ON CONFLICT("
                                       + Quoted(RainDays::Day) + ") DO UPDATE SET " + Quoted(RainDays::Rain) + " = "
                                       + Quoted(RainDays::Rain) + " + excluded." + Quoted(RainDays::Rain));
            }
            // The row and its share of the day's rain go in together or not at
            // all; a row without rain is one statement, whole by itself.
            const bool rained = record.Rain != 0.0F;
            std::optional<SqliteTransaction> unit;
            if (rained)
                unit.emplace(connection);
            // The rows of one transaction are stored at one moment, and the
            // clock's local time is dear enough to be read once for them all.
            BindRecord(*m_insertRecord, record, m_transaction ? m_transactionTime : OleDate::Now());
            m_insertRecord->Step();
            m_insertRecord->Reset();
            const long long rowId = connection.LastInsertRowId();
            if (rained) {
                m_addRainDay->Bind(m_addRainDay->ParameterIndex("day"), RainDayOf(record.Time));
                m_addRainDay->Bind(m_addRainDay->ParameterIndex("rain"), static_cast<double>(record.Rain));
                m_addRainDay->Step();
                m_addRainDay->Reset();
                unit->Commit();
            }
            m_lastAppendedRowId = rowId;
        },
        2);
}

namespace {

// The readings a record was recorded with. Left out: what the download
// derives (rain and its sums), where it lay in the ring, when it was stored,
// and the relative pressure, which follows the console's offset at the time
// of the download.
bool IsReading(const RecordFields::Field& field)
{
    using namespace RecordFields;
    for (std::string_view derived :
         {Time, Settime, No, Page, PageNo, RelPressure, Rain, RainDay, RainWeek, RainMonth, RainYear, RainTotals})
        if (field.name == derived)
            return false;
    return true;
}

std::string FindRecordSql()
{
    std::string sql = "SELECT 1" + FromRecords() + Quoted(RecordFields::Time) + " BETWEEN :from AND :to";
    for (const RecordFields::Field& field : RecordFields::kAll)
        if (IsReading(field))
            sql += " AND " + Quoted(field.name) + " = :" + std::string(field.name);
    return sql + " LIMIT 1";
}

} // namespace

int CRecordStore::HoldsRecord(const WeatherRecord& record, bool& held)
{
    return Run([&] {
        if (!m_findRecord)
            m_findRecord = Prepare(FindRecordSql());
        SqliteStatement& find = *m_findRecord;
        find.Reset();
        find.Bind(find.ParameterIndex("from"), record.Time - OleDate::kOneSecond);
        find.Bind(find.ParameterIndex("to"), record.Time + OleDate::kOneSecond);
        for (const RecordFields::Field& field : RecordFields::kAll) {
            if (!IsReading(field))
                continue;
            const int parameter = find.ParameterIndex(field.name);
            if (field.type == RecordFields::Type::Integer)
                find.Bind(parameter, record.*field.integer);
            else
                find.Bind(parameter, RecordFields::Read(record, field));
        }
        held = find.Step();
    });
}

int CRecordStore::SaveSyncReport(const SyncReport& report, double time)
{
    // A day and a half of downloads once a minute.
    constexpr long long kReportsKept = 2000;
    return Run([&] {
        using namespace SyncReports;
        SqliteConnection& connection = WritableConnection();
        SqliteTransaction unit(connection);
        std::string columns;
        std::string values;
        for (std::string_view column : {Time, Fetched, Stored, AlreadyStored, UntilOverwrite, GapFrom, GapTo}) {
            const char* separator = columns.empty() ? "" : ", ";
            columns += separator + Quoted(column);
            values += separator + (":" + std::string(column));
        }
        SqliteStatement insert(connection,
                               "INSERT INTO " + Quoted(kSyncReports) + " (" + columns + ") VALUES (" + values + ")");
        insert.Bind(insert.ParameterIndex(Time), time);
        insert.Bind(insert.ParameterIndex(Fetched), report.fetched);
        insert.Bind(insert.ParameterIndex(Stored), report.stored);
        insert.Bind(insert.ParameterIndex(AlreadyStored), report.alreadyStored);
        insert.Bind(insert.ParameterIndex(UntilOverwrite), static_cast<long long>(report.untilOverwrite.count()));
        // Left unbound without a gap: null.
        if (report.gap) {
            insert.Bind(insert.ParameterIndex(GapFrom), report.gap->lastStored);
            insert.Bind(insert.ParameterIndex(GapTo), report.gap->oldestOnConsole);
        }
        insert.Step();
        SqliteStatement trim(connection, "DELETE FROM " + Quoted(kSyncReports) + " WHERE rowid <= :last");
        trim.Bind(trim.ParameterIndex("last"), connection.LastInsertRowId() - kReportsKept);
        trim.Step();
        unit.Commit();
    });
}

int CRecordStore::WithConnection(const std::function<void(SqliteConnection&)>& fn)
{
    return Run([&] { fn(WritableConnection()); });
}

int CRecordStore::DeleteAll()
{
    return Run([&] {
        for (CursorState& cursor : m_cursors)
            cursor = {};
        SqliteConnection& connection = WritableConnection();
        SqliteTransaction unit(connection);
        for (std::string_view table : {kRecords, kParam, kRainDays})
            connection.Execute(("DELETE FROM " + Quoted(table)).c_str());
        unit.Commit();
    });
}

// ---- Transactions and rain sums --------------------------------------------

int CRecordStore::BeginTransaction()
{
    return Run([&] {
        if (m_transaction)
            throw DatabaseError(QStringLiteral("A transaction is already open."));
        m_transaction = std::make_unique<SqliteTransaction>(WritableConnection());
        m_transactionTime = OleDate::Now();
    });
}

int CRecordStore::CommitTransaction()
{
    return Run([&] {
        if (!m_transaction)
            throw DatabaseError(QStringLiteral("No transaction is open."));
        const auto transaction = std::move(m_transaction);
        transaction->Commit();
    });
}

void CRecordStore::RollbackTransaction()
{
    m_transaction.reset();
}

std::optional<std::vector<RainSums>> CRecordStore::ComputeRainSums(std::span<const StoredRecordRef> rows)
{
    std::optional<std::vector<RainSums>> sums;
    Run([&] { sums = RainSumCalculator(Connection()).Compute(rows); });
    return sums;
}

int CRecordStore::WriteRainSums(std::span<const StoredRecordRef> rows, std::span<const RainSums> sums,
                                const std::function<void(int)>& rowDone)
{
    return Run([&] { RainSumCalculator(WritableConnection()).Write(rows, sums, rowDone); });
}

int CRecordStore::FillRainSums(std::span<const StoredRecordRef> rows, const std::function<void(int)>& rowDone)
{
    const auto sums = ComputeRainSums(rows);
    return sums ? WriteRainSums(rows, *sums, rowDone) : 1;
}

// ---- Paging ----------------------------------------------------------------

std::optional<long long> CRecordStore::CountRange(double from, double to)
{
    std::optional<long long> count;
    Run([&] { count = RecordRangePager(Connection()).Count(from, to); });
    return count;
}

std::optional<RecordPage> CRecordStore::ReadRangePage(double from, double to, const std::optional<RangeKey>& after,
                                                      int limit, const QStringList& columns)
{
    std::optional<RecordPage> page;
    Run([&] { page = RecordRangePager(Connection()).Read(from, to, after, limit, columns); });
    return page;
}
