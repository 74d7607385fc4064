#include "store/CRecordStore.h"

#include "store/BackgroundQuickCheck.h"
#include "station/MessageBoxes.h"
#include "station/OleDate.h"
#include "store/DailySummaryTable.h"
#include "store/DatabaseError.h"
#include "store/DatabaseNames.h"
#include "store/DatabaseRepair.h"
#include "store/DatabaseSchema.h"
#include "store/QuickCheckRecord.h"
#include "store/RainDay.h"
#include "store/RainSumCalculator.h"
#include "store/RecordFields.h"
#include "store/RecordRangePager.h"
#include "store/RecordRowReader.h"
#include "store/RecordsTransaction.h"
#include "store/RecordsSql.h"
#include "store/SqlText.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/SqliteTransaction.h"
#include "store/SyncReportFindings.h"

#include <QDateTime>

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

using namespace DatabaseNames;
using RecordsSql::FromRecords;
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

} // namespace

CRecordStore::CRecordStore(MessageBoxes& boxes) : m_boxes(boxes)
{
}

CRecordStore::~CRecordStore()
{
    Close();
}

int CRecordStore::Run(const std::function<void()>& operation, int failure)
{
    try {
        operation();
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
    // The store works on the polling thread while nobody may be at the desk:
    // it tells and goes on, the operation reports its failure to the caller.
    m_boxes.Notify({text, QString(), BoxIcon::Error, BoxButtons::Ok, BoxResult::Ok});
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
    if (m_writeCheck || !m_writable)
        TakeCheckVerdict(connection);
    if (!*m_writable)
        throw DatabaseError(DatabaseFailure::Damaged, m_path, DatabaseRepair::Advice(m_path));
    // A write begins: a file someone else changed since this store left it is
    // recorded no more, so that the next opening checks it.
    if (m_left && !connection.InTransaction() && DatabaseIdentity::Of(m_path) != m_left)
        m_left.reset();
    return connection;
}

CRecordStore::CheckStart CRecordStore::CheckStart::Now(const QString& path)
{
    return {QDateTime::currentSecsSinceEpoch(), DatabaseIdentity::Marked(path)};
}

void CRecordStore::TakeCheckVerdict(SqliteConnection& connection)
{
    m_writable.reset();
    m_left.reset();
    // The check StartWriteCheck started, or else one on this connection.
    CheckStart start = m_writeCheckStart;
    bool passed = false;
    if (const auto started = std::move(m_writeCheck)) {
        passed = started->Finding().isEmpty();
    } else {
        start = CheckStart::Now(m_path);
        passed = DatabaseRepair::QuickCheck(connection).isEmpty();
    }
    m_writable = passed;
    if (passed) {
        m_checkedAt = start.at;
        m_left = start.file;
    }
}

bool CRecordStore::CheckStands() const
{
    return m_writable.value_or(false) && QuickCheckRecord::Recent(m_checkedAt, QDateTime::currentSecsSinceEpoch());
}

std::optional<qint64> CRecordStore::PassedCheckAt() const
{
    return m_writable.value_or(false) ? std::optional(m_checkedAt) : std::nullopt;
}

void CRecordStore::StartWriteCheck()
{
    // A damaged file is refused until it is opened again; a passed one is checked again after a day.
    if (!m_connection || m_writeCheck || (m_writable && !*m_writable) || CheckStands())
        return;
    m_writeCheckStart = CheckStart::Now(m_path);
    m_writeCheck = std::make_unique<BackgroundQuickCheck>(m_path);
}

void CRecordStore::RecordLeftFile(bool logCopied)
{
    if (!m_left || !m_writable.value_or(false))
        return;
    if (!logCopied) {
        const auto now = DatabaseIdentity::Of(m_path);
        if (!now || now->database != m_left->database) {
            m_left.reset();
            return;
        }
    }
    m_left = DatabaseIdentity::Marked(m_path);
    if (m_left)
        QuickCheckRecord{m_checkedAt, *m_left, QuickCheckRecord::ThisBoot()}.Write(m_path);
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
        m_connection->AfterEachCommit([this](bool logCopied) { RecordLeftFile(logCopied); });
        const auto record = QuickCheckRecord::Read(path);
        if (record && record->Vouches(DatabaseIdentity::Of(path), QDateTime::currentSecsSinceEpoch())) {
            m_writable = true;
            m_checkedAt = record->checkedAt;
            m_left = record->left;
        }
    });
    return result == 0 ? 0 : -1;
}

int CRecordStore::OpenToRead(const QString& path)
{
    Close();
    m_path = path;
    const int result
        = Run([&] { m_connection = std::make_unique<SqliteConnection>(path, SqliteConnection::Access::ReadOnly); });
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
    m_findTime.reset();
    m_transaction.reset();
    // Closing the last connection copies the log into the database and
    // removes it: the file as left is the one after that.
    if (m_left && DatabaseIdentity::Of(m_path) != m_left)
        m_left.reset();
    m_connection.reset();
    RecordLeftFile(true);
    m_left.reset();
    m_writable.reset();
    m_damageTold = false;
}

bool CRecordStore::IsOpen() const
{
    return m_connection != nullptr;
}

// ---- Param row -------------------------------------------------------------

void CRecordStore::TransferParam(int groups, bool toDatabase, DownloadParams& params, SqliteStatement& row)
{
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
    if (!m_pParams)
        return Run([] { throw DatabaseError(QStringLiteral("No download parameters to load into.")); });
    return LoadParam(groups, *m_pParams, rowFound);
}

int CRecordStore::LoadParam(int groups, DownloadParams& params, bool* rowFound)
{
    return Run([&] {
        auto row = Prepare("SELECT * FROM " + Quoted(kParam) + " ORDER BY rowid LIMIT 1");
        const bool found = row->Step();
        if (found)
            TransferParam(groups, false, params, *row);
        if (rowFound)
            *rowFound = found;
    });
}

int CRecordStore::SaveParam()
{
    if (!m_pParams)
        return Run([] { throw DatabaseError(QStringLiteral("No download parameters to save.")); });
    return SaveParam(*m_pParams);
}

int CRecordStore::SaveParam(const DownloadParams& params)
{
    return Run([&] {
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
        DownloadParams written = params; // the transfer reads it only
        TransferParam(kParamAll, true, written, *write);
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

void CRecordStore::BindRecord(SqliteStatement& row, const WeatherRecord& given, double storedAt)
{
    const WeatherRecord record = WithKnownOffset(given);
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
            // all; a row without rain is one statement, whole by itself. In
            // the store's transaction a failed append is rolled back with the
            // whole of it, so a unit of its own would only cost two statements.
            const bool rained = record.Rain != 0.0F;
            std::optional<SqliteTransaction> unit;
            if (rained && !m_transaction)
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
                if (unit)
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
// of the download. The UTC offset is compared: the repeated hour's two
// records differ in it.
bool IsReading(const RecordFields::Field& field)
{
    using namespace RecordFields;
    for (std::string_view derived : {Time, Settime, No, Page, PageNo, RelPressure, Rain, RainDay, RainWeek, RainMonth,
                                     RainYear, RainTotals, RecordFields::LocalTimeKind})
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

int CRecordStore::HoldsRecord(const WeatherRecord& given, bool& held)
{
    const WeatherRecord record = WithKnownOffset(given);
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

int CRecordStore::RemoveRecordAt(const WeatherRecord& record, bool& removed)
{
    return Run([&] {
        SqliteConnection& connection = WritableConnection();
        SqliteTransaction unit(connection);
        SqliteStatement find(connection,
                             "SELECT rowid, " + Quoted(RecordFields::Time) + ", " + Quoted(RecordFields::Rain)
                                 + FromRecords() + Quoted(RecordFields::Time)
                                 + " BETWEEN ?1 AND ?2 ORDER BY rowid LIMIT 1");
        find.Bind(1, record.Time - OleDate::kOneSecond);
        find.Bind(2, record.Time + OleDate::kOneSecond);
        removed = find.Step();
        if (!removed)
            return;
        const long long rowId = find.Integer(0);
        const double time = find.Double(1);
        const double rain = find.IsNull(2) ? 0.0 : find.Double(2);
        SqliteStatement remove(connection, "DELETE FROM " + Quoted(kRecords) + " WHERE rowid = ?1");
        remove.Bind(1, rowId);
        remove.Step();
        if (rain != 0.0) {
            SqliteStatement day(connection,
                                "UPDATE " + Quoted(kRainDays) + " SET " + Quoted(RainDays::Rain) + " = "
                                    + Quoted(RainDays::Rain) + " - ?1 WHERE " + Quoted(RainDays::Day) + " = ?2");
            day.Bind(1, rain);
            day.Bind(2, RainDayOf(time));
            day.Step();
        }
        unit.Commit();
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
        SyncReportFindings::Write(connection, connection.LastInsertRowId(), report);
        SqliteStatement trim(connection, "DELETE FROM " + Quoted(kSyncReports) + " WHERE rowid <= :last");
        trim.Bind(trim.ParameterIndex("last"), connection.LastInsertRowId() - kReportsKept);
        trim.Step();
        unit.Commit();
    });
}

std::optional<std::vector<StoredRecord>> CRecordStore::ReadStored(std::span<const StoredRecordRef> rows)
{
    std::optional<std::vector<StoredRecord>> stored;
    if (rows.empty())
        return std::vector<StoredRecord>{};
    const auto span = std::minmax_element(
        rows.begin(), rows.end(), [](const StoredRecordRef& a, const StoredRecordRef& b) { return a.rowId < b.rowId; });
    const long long lowest = span.first->rowId;
    const long long highest = span.second->rowId;
    Run([&] {
        // One query over the span of their rowids; a download's rows lie together.
        SqliteStatement query(Connection(),
                              "SELECT rowid, * FROM " + Quoted(kRecords) + " WHERE rowid BETWEEN ?1 AND ?2");
        query.Bind(1, lowest);
        query.Bind(2, highest);
        std::unordered_map<long long, WeatherRecord> found;
        std::optional<RecordRowReader> reader;
        while (query.Step()) {
            if (!reader)
                reader.emplace(query, true);
            WeatherRecord record;
            reader->Read(query, record);
            found.emplace(query.Integer(0), record);
        }
        std::vector<StoredRecord> result;
        result.reserve(rows.size());
        for (const StoredRecordRef& row : rows) {
            if (const auto hit = found.find(row.rowId); hit != found.end())
                result.push_back({row.rowId, hit->second});
        }
        stored = std::move(result);
    });
    return stored;
}

int CRecordStore::WithTransaction(const std::function<void(RecordsTransaction&)>& fn)
{
    return Run([&] {
        RecordsTransaction transaction(WritableConnection());
        fn(transaction);
    });
}

int CRecordStore::DeleteAll()
{
    return Run([&] {
        for (CursorState& cursor : m_cursors)
            cursor = {};
        SqliteConnection& connection = WritableConnection();
        SqliteTransaction unit(connection);
        for (std::string_view table : {kRecords, kParam, kRainDays, DailySummaryTable::kTable, SetAsideRecords::kTable})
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

std::optional<std::vector<RainSums>>
CRecordStore::ComputeRainSumsBeforeAppending(std::span<const WeatherRecord> records)
{
    std::vector<PendingRain> rows;
    rows.reserve(records.size());
    for (const WeatherRecord& record : records)
        rows.push_back({record.Time, static_cast<double>(record.Rain)});
    std::optional<std::vector<RainSums>> sums;
    Run([&] { sums = RainSumCalculator(Connection()).ComputeBeforeAppending(rows); });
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

int CRecordStore::FillDailySummaries(std::span<const StoredRecordRef> rows)
{
    return Run([&] { DailySummaryTable::RefreshDaysOf(WritableConnection(), rows); });
}

// ---- Paging ----------------------------------------------------------------

std::optional<long long> CRecordStore::CountRange(double from, double to)
{
    std::optional<long long> count;
    Run([&] { count = RecordRangePager(Connection()).Count(from, to); });
    return count;
}

std::optional<long long> CRecordStore::CountRangeUpTo(double from, double to, long long atMost)
{
    std::optional<long long> count;
    Run([&] { count = RecordRangePager(Connection()).CountUpTo(from, to, atMost); });
    return count;
}

std::optional<RecordPage> CRecordStore::ReadRangePage(double from, double to, const std::optional<RangeKey>& after,
                                                      int limit, const QStringList& columns)
{
    std::optional<RecordPage> page;
    Run([&] { page = RecordRangePager(Connection()).Read(from, to, after, limit, columns); });
    return page;
}
