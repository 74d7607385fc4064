#pragma once

#include "station/DownloadParams.h"
#include "station/WeatherRecord.h"
#include "store/DatabaseIdentity.h"
#include "store/RainSums.h"
#include "store/ReadingSink.h"
#include "store/LocalTimeOffsets.h"
#include "store/RecordPage.h"
#include "store/SetAsideRecords.h"
#include "store/SyncReport.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>
#include <string>
#include <string_view>

class BackgroundQuickCheck;
class MessageBoxes;
class RecordsTransaction;
class SqliteConnection;
class SqliteStatement;
class SqliteTransaction;

// Access to the history database (Tallowfen.db): the Records table of
// downloaded history, the Param row with the download position and units.
//
// Every operation returns 0 on success; on a database error it shows one
// line naming the file and the cause in a message box and returns 1
// (AppendRecord 2, Open a negative number). Each store owns its own connection; several stores may be open on
// the same file at once, each used from one thread at a time.
//
// Queries that leave rows behind put them on one of two cursors; read
// them with IsEof/GetColumn/MoveNext. A new query on a cursor replaces
// what it held. The store is the façade over the parts that do the work:
// the column table (RecordFields), the range pager (RecordRangePager), the
// rain sums (RainSumCalculator) and the schema (DatabaseSchema).
class CRecordStore {
public:
    enum class Cursor { Record, Latest };
    // Column groups of the Param row.
    static constexpr int kParamPosition = 1; // RecordTime, RainCounter, m_nPage, m_nPage_Record
    static constexpr int kParamUnits = 2;    // InTempUnit, LightUnit, PressureUnit, RainUnit, WindUnit
    static constexpr int kParamAll = kParamPosition | kParamUnits;

    explicit CRecordStore(MessageBoxes& boxes);
    ~CRecordStore();
    CRecordStore(const CRecordStore&) = delete;
    CRecordStore& operator=(const CRecordStore&) = delete;

    // Opens the file, creating it with both tables when missing; an open store
    // is closed first. 0, or -1 after the error was shown.
    [[nodiscard]] int Open(const QString& path);
    // Opens an existing file for reading only (an export, a report): nothing
    // is created or written, so a file in a read-only folder can be read.
    [[nodiscard]] int OpenToRead(const QString& path);
    void Close();
    bool IsOpen() const;
    // What writes into the file calls as early as it can: starts SQLite's
    // quick check of it on a connection of its own (BackgroundQuickCheck),
    // unless one runs, so that the first write waits only for what is left of
    // it. Readers never pay for it. No check is needed while one passed less
    // than a day ago and the file is as a store left it after that check,
    // changed by nothing but its own writes since: this store's own, or, at
    // Open, those the record beside the file tells of (QuickCheckRecord,
    // written after each commit and on closing while that holds). A file
    // anyone else changed, replaced or copied is checked again.
    void StartWriteCheck();
    // Before the first write into the file: the verdict of that check, or of
    // one on the store's own connection when none was started. A damaged
    // file is never written into: every write then fails, and only the first
    // failure is told (with the way out, see DatabaseRepair).
    [[nodiscard]] int CheckWritable();
    // When the quick check that lets this store write into its file began, in
    // seconds since the epoch (right after Open, the one the record beside the
    // file vouches for); empty while no passed check stands.
    std::optional<qint64> PassedCheckAt() const;

    // Reads the chosen groups of the first Param row into params; an empty
    // table changes nothing. rowFound (when given) tells whether there was a row.
    [[nodiscard]] int LoadParam(int groups, DownloadParams& params, bool* rowFound = nullptr);
    // The same into *m_pParams.
    [[nodiscard]] int LoadParam(int groups, bool* rowFound = nullptr);
    // Writes both groups of params into the first Param row, adding it when the table is empty.
    [[nodiscard]] int SaveParam(const DownloadParams& params);
    // The same from *m_pParams.
    [[nodiscard]] int SaveParam();
    // The console's time of the record at the stored position; empty when
    // unknown (no row, or a row written before this was kept).
    [[nodiscard]] int LoadPositionTime(std::optional<double>& time);
    // Writes it into the first Param row (SaveParam first); empty writes null.
    [[nodiscard]] int SavePositionTime(std::optional<double> time);

    // The cursor queries (CRecordStoreCursors.cpp).
    // Rows with from < Time <= to, oldest first, leaving out rows whose column holds 65535.
    [[nodiscard]] int SelectRange(double from, double to, const QString& column);
    // One row with MAX1 and Min1 of the column over such rows (null when none).
    [[nodiscard]] int SelectMaxMin(double from, double to, const QString& column);
    // One row with Count, the number of such rows.
    [[nodiscard]] int SelectCount(double from, double to, const QString& column);
    // The newest n rows, oldest first, on the latest cursor.
    [[nodiscard]] int SelectLatest(int n);
    // One row with Sum, the rain of the rows with from < Time <= to (null when none).
    [[nodiscard]] int SelectRainSum(double from, double to);
    // One row with Sum, the rain of the rows with Time <= to.
    [[nodiscard]] int SelectRainTotal(double to);

    bool IsEof(Cursor cursor) const;
    [[nodiscard]] int MoveNext(Cursor cursor);
    void CloseCursor(Cursor cursor);
    // The named column (any letter case) of the cursor's current row: a double
    // or an integer, null for SQL null (and after a reported error).
    QVariant GetColumn(Cursor cursor, const QString& name);

    // Adds *m_pRecord as a new row, stamping Settime with the local time now. 0, or 2 after a reported error.
    [[nodiscard]] int AppendRecord();
    // The same for the record given.
    [[nodiscard]] int AppendRecord(const WeatherRecord& record);
    long long LastAppendedRowId() const { return m_lastAppendedRowId; }
    // Whether a row holds this record already: the same time (within a
    // second) and the same readings as the console recorded them.
    [[nodiscard]] int HoldsRecord(const WeatherRecord& record, bool& held);
    // After a repair: removes the row stored at the record's time (within a
    // second), whose readings the damage may have changed, so that the
    // console's record takes its place; its rain leaves the day's total.
    // removed tells whether there was one.
    [[nodiscard]] int RemoveRecordAt(const WeatherRecord& record, bool& removed);

    // The set-aside records (CRecordStoreSetAside.cpp, see SetAsideRecords).
    // A record of a changed ring: when Records holds its time and offset with
    // other readings, it goes to SetAsideRecords and setAside is true.
    [[nodiscard]] int SetAsideIfTimeTaken(const WeatherRecord& record, double downloadTime, bool& setAside);
    [[nodiscard]] int ListSetAside(std::vector<SetAsideRecords::Entry>& entries);
    // Moves those with from <= Time <= to into Records (replacing the rows of
    // their times) and refills the rain sums and daily summaries from there on,
    // in one transaction.
    [[nodiscard]] int RestoreSetAside(double from, double to, int& restored);
    // The time, offset and kind of the row stored last; empty for no rows.
    [[nodiscard]] int LastStoredZone(std::optional<std::pair<double, ZoneReading>>& zone);
    // The latest Time of any row; empty for no rows.
    [[nodiscard]] int NewestRecordTime(std::optional<double>& time);

    // Binds every Records column of the record to the statement's first
    // parameters, in the order of the columns (RecordFields::kAll); storedAt
    // fills the columns no record field fills (Settime), and an unknown UTC
    // offset takes the zone's for the record's time alone.
    static void BindRecord(SqliteStatement& row, const WeatherRecord& record, double storedAt);

    // Adds the report of a download that ended at `time`, and lets the oldest
    // reports go so that the table stays small.
    [[nodiscard]] int SaveSyncReport(const SyncReport& report, double time);

    // The given rows as they are stored now (rain sums filled), in one query,
    // in their order; a row no longer there is left out. Nothing after a
    // reported error.
    [[nodiscard]] std::optional<std::vector<StoredRecord>> ReadStored(std::span<const StoredRecordRef> rows);

    // Runs fn inside the transaction that is open (for what others keep in
    // the same file, see ReadingSink). 0, or 1 after a reported database
    // error; other exceptions pass through.
    [[nodiscard]] int WithTransaction(const std::function<void(RecordsTransaction&)>& fn);

    // Empties Records and Param (and what hangs on Records: the rain per day,
    // the records set aside) in one transaction.
    [[nodiscard]] int DeleteAll();

    // One transaction around several operations (the history download). After
    // a failed operation inside it the caller rolls it back: an append, for
    // one, then leaves its row without its share of the day's rain.
    [[nodiscard]] int BeginTransaction();
    [[nodiscard]] int CommitTransaction();
    void RollbackTransaction();

    // The day, week, month, year and total rain of the given rows over the
    // whole table; nothing after a reported error.
    [[nodiscard]] std::optional<std::vector<RainSums>> ComputeRainSums(std::span<const StoredRecordRef> rows);
    // The sums the records will have once appended, when they follow every
    // stored row in time order (RainSumCalculator::ComputeBeforeAppending);
    // nothing after a reported error.
    [[nodiscard]] std::optional<std::vector<RainSums>>
    ComputeRainSumsBeforeAppending(std::span<const WeatherRecord> records);
    // Writes sums[i] into rows[i]; rowDone(n) after the n-th row.
    [[nodiscard]] int WriteRainSums(std::span<const StoredRecordRef> rows, std::span<const RainSums> sums,
                                    const std::function<void(int)>& rowDone = {});
    // Both of the above.
    [[nodiscard]] int FillRainSums(std::span<const StoredRecordRef> rows, const std::function<void(int)>& rowDone = {});
    // Works the daily summaries (DailySummaryTable) of the days the rows fall in out again.
    [[nodiscard]] int FillDailySummaries(std::span<const StoredRecordRef> rows);

    // Paging through a time range (from < Time <= to) without loading it whole.
    [[nodiscard]] std::optional<long long> CountRange(double from, double to);
    // No more than atMost (RecordRangePager::CountUpTo).
    [[nodiscard]] std::optional<long long> CountRangeUpTo(double from, double to, long long atMost);
    // Up to `limit` records after `after` (from the start of the range when empty).
    // With `columns` (names of Records columns) only the time and those are
    // read; the record's other fields keep their defaults.
    [[nodiscard]] std::optional<RecordPage> ReadRangePage(double from, double to, const std::optional<RangeKey>& after,
                                                          int limit, const QStringList& columns = {});

    // Set by the user of the store before operations that need them; not owned.
    WeatherRecord* m_pRecord = nullptr;
    DownloadParams* m_pParams = nullptr;

private:
    struct CursorState {
        std::unique_ptr<SqliteStatement> statement;
        bool eof = true;
    };

    int Run(const std::function<void()>& operation, int failure = 1);
    void ShowError(const QString& text) const;
    SqliteConnection& Connection() const;
    // The connection, once the file passed its check for writing. Throws DatabaseError.
    SqliteConnection& WritableConnection();
    // The verdict of the check started, or of one run on the connection now.
    void TakeCheckVerdict(SqliteConnection& connection);
    // Whether a check passed less than a day ago.
    bool CheckStands() const;
    // After each commit, and on closing: the file as this store leaves it,
    // while nobody else changed it. Until the log is copied into it, only the
    // log changes with the store's writes, so a database file changed since
    // it was last left was changed by someone else.
    void RecordLeftFile(bool logCopied);
    static std::string_view CheckedColumn(const QString& name);
    // " AND column <> 65535" for a Records column; throws for any other name.
    static std::string PresentIn(const QString& column);
    void OpenRangeQuery(Cursor cursor, const std::string& sql, std::optional<double> from, double to);

    CursorState& State(Cursor cursor);
    const CursorState& State(Cursor cursor) const;
    SqliteStatement& CurrentRow(Cursor cursor);
    void OpenCursor(Cursor cursor, std::unique_ptr<SqliteStatement> statement);
    std::unique_ptr<SqliteStatement> Prepare(const std::string& sql);
    void TransferParam(int groups, bool toDatabase, DownloadParams& params, SqliteStatement& row);

    MessageBoxes& m_boxes;
    QString m_path; // of the last Open, also when it failed: every message names the file
    std::unique_ptr<SqliteConnection> m_connection;
    std::array<CursorState, 2> m_cursors;
    std::unique_ptr<SqliteStatement> m_insertRecord;
    std::unique_ptr<SqliteStatement> m_addRainDay;
    std::unique_ptr<SqliteStatement> m_findRecord;
    std::unique_ptr<SqliteStatement> m_findTime; // of a record to set aside
    std::unique_ptr<SqliteTransaction> m_transaction;
    // When a check began, and the file it reads, marked just before (DatabaseIdentity::Marked).
    struct CheckStart {
        qint64 at = 0;
        std::optional<DatabaseIdentity> file;
        static CheckStart Now(const QString& path);
    };
    std::unique_ptr<BackgroundQuickCheck> m_writeCheck; // until the first write takes its verdict
    CheckStart m_writeCheckStart;
    double m_transactionTime = 0; // when m_transaction began
    long long m_lastAppendedRowId = 0;
    std::optional<bool> m_writable; // of the open file: unchecked, passed, damaged
    qint64 m_checkedAt = 0;         // when the check that passed it began, in seconds since the epoch
    // The file as this store left it, while nothing but its own writes changed
    // it since the check passed; empty once anything else did.
    std::optional<DatabaseIdentity> m_left;
    bool m_damageTold = false;
};
