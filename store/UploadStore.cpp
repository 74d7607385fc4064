#include "store/UploadStore.h"

#include "station/OleDate.h"
#include "store/DatabaseNames.h"
#include "store/DatabaseSchema.h"
#include "store/LocalTimeOffsets.h"
#include "store/OutboxWriter.h"
#include "store/SqlText.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/SqliteTransaction.h"
#include "store/RecordFields.h"
#include "store/UploadTables.h"

#include <QTimeZone>

#include <algorithm>
#include <string>

namespace {

using SqlText::Quoted;

constexpr int kFirstFieldColumn = 2; // after Id and Time

const std::string& Outbox()
{
    static const std::string table = Quoted(UploadTables::kOutbox);
    return table;
}

std::string SelectSql(const char* order)
{
    std::string sql = "SELECT \"Id\", \"Time\"";
    for (const ObservationField& field : kObservationFields)
        sql += ", " + Quoted(field.column);
    return sql + " FROM " + Outbox() + " WHERE \"Service\" = ?1 ORDER BY " + order + " LIMIT ?2";
}

// "UPDATE ... SET <assignments>" of the service in ?1.
std::string UpdateStatus(const std::string& assignments)
{
    return "UPDATE " + Quoted(UploadTables::kStatus) + " SET " + assignments + " WHERE \"Service\" = ?1";
}

OutboxEntry EntryOf(const SqliteStatement& row)
{
    OutboxEntry entry;
    entry.id = row.Integer(0);
    entry.observation.utcSeconds = row.Integer(1);
    int column = kFirstFieldColumn;
    for (const ObservationField& field : kObservationFields) {
        if (!row.IsNull(column))
            entry.observation.*field.value = row.Double(column);
        ++column;
    }
    return entry;
}

std::string RecordRainSql()
{
    using namespace RecordFields;
    std::string sql = "SELECT ";
    const char* separator = "";
    for (std::string_view column : {Time, UtcOffset, Interval, Rain, Rcount}) {
        sql += separator + Quoted(column);
        separator = ", ";
    }
    return sql + " FROM " + Quoted(DatabaseNames::kRecords) + " WHERE " + Quoted(Time) + " > ?1";
}

RecordRain RecordRainOf(const SqliteStatement& row)
{
    WeatherRecord record;
    record.Time = row.Double(0);
    if (!row.IsNull(1))
        record.UtcOffset = static_cast<std::int32_t>(row.Integer(1));
    record = WithKnownOffset(record);
    RecordRain rain;
    rain.utcSeconds = UtcSecondsOf(record.Time, record.UtcOffset);
    rain.intervalSeconds = row.Integer(2);
    rain.rain = row.IsNull(3) ? 0.0 : row.Double(3);
    if (!row.IsNull(4))
        rain.counter = row.Integer(4);
    return rain;
}

std::optional<qint64> TimeOf(const SqliteStatement& row, int column)
{
    if (row.IsNull(column))
        return std::nullopt;
    return row.Integer(column);
}

} // namespace

std::unique_ptr<UploadStore> UploadStore::Open(const QString& path)
{
    auto connection = std::make_unique<SqliteConnection>(path);
    // A file the uploaders open first gets the whole schema (and the write-ahead log) too.
    DatabaseSchema::Prepare(*connection);
    return std::unique_ptr<UploadStore>(new UploadStore(std::move(connection)));
}

std::unique_ptr<UploadStore> UploadStore::OpenForSending(const QString& path)
{
    auto store = Open(path);
    store->m_connection->Execute("PRAGMA synchronous=NORMAL");
    return store;
}

std::unique_ptr<UploadStore> UploadStore::OpenToRead(const QString& path)
{
    auto connection = std::make_unique<SqliteConnection>(path, SqliteConnection::Access::ReadOnly);
    if (!UploadTables::Exist(*connection))
        return nullptr;
    return std::unique_ptr<UploadStore>(new UploadStore(std::move(connection)));
}

UploadStore::UploadStore(std::unique_ptr<SqliteConnection> connection)
    : m_connection(std::move(connection))
    , m_writer(std::make_unique<OutboxWriter>(*m_connection))
{
}

UploadStore::~UploadStore() = default;

const QString& UploadStore::Path() const
{
    return m_connection->Path();
}

void UploadStore::InTransaction(const std::function<void()>& fn)
{
    SqliteTransaction unit(*m_connection);
    fn();
    unit.Commit();
}

SqliteStatement& UploadStore::Prepared(std::unique_ptr<SqliteStatement>& statement, const std::string& sql)
{
    if (!statement)
        statement = std::make_unique<SqliteStatement>(*m_connection, sql);
    return *statement;
}

long long UploadStore::Enqueue(int service, std::span<const UploadObservation> observations)
{
    return m_writer->Add(service, observations);
}

std::vector<OutboxEntry> UploadStore::Select(SqliteStatement& query, int service, int limit)
{
    query.Bind(1, service);
    query.Bind(2, limit);
    std::vector<OutboxEntry> entries;
    while (query.Step())
        entries.push_back(EntryOf(query));
    query.Reset();
    return entries;
}

std::vector<OutboxEntry> UploadStore::Oldest(int service, int limit)
{
    return Select(Prepared(m_oldest, SelectSql("\"Time\", \"Id\"")), service, limit);
}

std::vector<OutboxEntry> UploadStore::Newest(int service, int limit)
{
    return Select(Prepared(m_newest, SelectSql("\"Time\" DESC, \"Id\" DESC")), service, limit);
}

long long UploadStore::RemoveAllBut(int service, long long id)
{
    return RemoveWhere(service, "\"Id\" <> ?2", id);
}

long long UploadStore::RemoveWhere(int service, const char* condition, long long value)
{
    const std::string rows = " FROM " + Outbox() + " WHERE \"Service\" = ?1 AND " + condition;
    SqliteStatement count(*m_connection, "SELECT count(*)" + rows);
    count.Bind(1, service);
    count.Bind(2, value);
    count.Step();
    const long long removed = count.Integer(0);
    if (removed > 0) {
        SqliteStatement remove(*m_connection, "DELETE" + rows);
        remove.Bind(1, service);
        remove.Bind(2, value);
        remove.Step();
    }
    return removed;
}

void UploadStore::Remove(long long id, qint64 utcSeconds)
{
    SqliteStatement& remove = Prepared(m_remove, "DELETE FROM " + Outbox() + " WHERE \"Id\" = ?1 AND \"Time\" = ?2");
    remove.Bind(1, id);
    remove.Bind(2, static_cast<long long>(utcSeconds));
    remove.Step();
    remove.Reset();
}

bool UploadStore::Holds(long long id, qint64 utcSeconds)
{
    SqliteStatement& holds
        = Prepared(m_holds, "SELECT count(*) FROM " + Outbox() + " WHERE \"Id\" = ?1 AND \"Time\" = ?2");
    holds.Bind(1, id);
    holds.Bind(2, static_cast<long long>(utcSeconds));
    holds.Step();
    const bool found = holds.Integer(0) > 0;
    holds.Reset();
    return found;
}

long long UploadStore::Count(int service)
{
    SqliteStatement count(*m_connection, "SELECT count(*) FROM " + Outbox() + " WHERE \"Service\" = ?1");
    count.Bind(1, service);
    count.Step();
    return count.Integer(0);
}

std::vector<RecordRain> UploadStore::RecordRainSince(qint64 utcFrom)
{
    // Records keep local wall-clock time, 12 hours behind UTC to 14 ahead:
    // the wall-clock reading of a day before utcFrom is earlier than that of
    // any record of the span and of the ten hours before it.
    const QDateTime wallFrom = QDateTime::fromSecsSinceEpoch(utcFrom - 86400, QTimeZone::utc());
    const double after = OleDate::FromParts(wallFrom.date().year(), wallFrom.date().month(), wallFrom.date().day(),
                                            wallFrom.time().hour(), wallFrom.time().minute(), wallFrom.time().second())
                             .value_or(0.0);
    SqliteStatement& query = Prepared(m_recordRain, RecordRainSql());
    query.Bind(1, after);
    std::vector<RecordRain> records;
    while (query.Step())
        records.push_back(RecordRainOf(query));
    query.Reset();
    std::stable_sort(records.begin(), records.end(),
                     [](const RecordRain& a, const RecordRain& b) { return a.utcSeconds < b.utcSeconds; });
    return records;
}

StoredUploadStatus UploadStore::Status(int service)
{
    StoredUploadStatus status;
    SqliteStatement row(
        *m_connection,
        "SELECT \"LastSuccess\", \"LastFailure\", \"FailureReason\", \"FailuresInARow\","
        " \"Block\", \"BlockReason\", \"Superseded\", \"Dropped\", "
            + std::string(UploadTables::HasBacklogColumns(*m_connection) ? "\"TooOld\", \"TooOldHours\"" : "0, 0")
            + " FROM " + Quoted(UploadTables::kStatus) + " WHERE \"Service\" = ?1");
    row.Bind(1, service);
    if (row.Step()) {
        status.lastSuccess = TimeOf(row, 0);
        status.lastFailure = TimeOf(row, 1);
        status.failureReason = row.Value(2).toString();
        status.failuresInARow = row.Integer(3);
        status.block = static_cast<int>(row.Integer(4));
        status.blockReason = row.Value(5).toString();
        status.superseded = row.Integer(6);
        status.dropped = row.Integer(7);
        status.tooOld = row.Integer(8);
        status.tooOldHours = row.Integer(9);
    }
    return status;
}

std::vector<int> UploadStore::Services()
{
    SqliteStatement query(*m_connection,
                          "SELECT \"Service\" FROM " + Outbox() + " UNION SELECT \"Service\" FROM "
                              + Quoted(UploadTables::kStatus) + " ORDER BY 1");
    std::vector<int> services;
    while (query.Step())
        services.push_back(static_cast<int>(query.Integer(0)));
    return services;
}

void UploadStore::Forget(int service)
{
    InTransaction([&] {
        for (const std::string& table : {Outbox(), Quoted(UploadTables::kStatus)}) {
            SqliteStatement remove(*m_connection, "DELETE FROM " + table + " WHERE \"Service\" = ?1");
            remove.Bind(1, service);
            remove.Step();
        }
    });
}

// Both run once per observation sent: prepared once.
void UploadStore::EnsureStatusRow(int service)
{
    SqliteStatement& ensure = Prepared(m_ensureRow, UploadTables::InsertStatusRowSql());
    ensure.Bind(1, service);
    ensure.Step();
    ensure.Reset();
}

void UploadStore::RecordSuccess(int service, qint64 utcSeconds)
{
    EnsureStatusRow(service);
    SqliteStatement& update = Prepared(m_recordSuccess, UpdateStatus("\"LastSuccess\" = ?2, \"FailuresInARow\" = 0"));
    update.Bind(1, service);
    update.Bind(2, static_cast<long long>(utcSeconds));
    update.Step();
    update.Reset();
}

void UploadStore::RecordFailure(int service, qint64 utcSeconds, const QString& reason)
{
    EnsureStatusRow(service);
    SqliteStatement update(
        *m_connection,
        UpdateStatus("\"LastFailure\" = ?2, \"FailureReason\" = ?3, \"FailuresInARow\" = \"FailuresInARow\" + 1"));
    update.Bind(1, service);
    update.Bind(2, static_cast<long long>(utcSeconds));
    update.Bind(3, reason);
    update.Step();
}

void UploadStore::SetBlock(int service, int block, const QString& reason)
{
    EnsureStatusRow(service);
    SqliteStatement update(*m_connection, UpdateStatus("\"Block\" = ?2, \"BlockReason\" = ?3"));
    update.Bind(1, service);
    update.Bind(2, block);
    update.Bind(3, reason);
    update.Step();
}

void UploadStore::ClearBlock(int service, int block)
{
    SqliteStatement update(*m_connection,
                           UpdateStatus("\"Block\" = 0, \"BlockReason\" = NULL") + " AND \"Block\" = ?2");
    update.Bind(1, service);
    update.Bind(2, block);
    update.Step();
}

long long UploadStore::RemoveOlderThan(int service, qint64 oldestSent, long long hours)
{
    long long removed = 0;
    InTransaction([&] {
        removed = RemoveWhere(service, "\"Time\" < ?2", oldestSent);
        if (removed == 0)
            return;
        EnsureStatusRow(service);
        SqliteStatement count(*m_connection, UpdateStatus("\"TooOld\" = \"TooOld\" + ?2, \"TooOldHours\" = ?3"));
        count.Bind(1, service);
        count.Bind(2, removed);
        count.Bind(3, hours);
        count.Step();
    });
    return removed;
}

void UploadStore::AddSuperseded(int service, long long count)
{
    EnsureStatusRow(service);
    SqliteStatement update(*m_connection, UpdateStatus("\"Superseded\" = \"Superseded\" + ?2"));
    update.Bind(1, service);
    update.Bind(2, count);
    update.Step();
}
