#include "upload/UploadOutbox.h"

#include "store/SqlText.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/SqliteTransaction.h"
#include "store/OutboxWriter.h"
#include "store/UploadTables.h"
#include "upload/UploadLog.h"

#include <string>

namespace {

using SqlText::Quoted;

constexpr int kFirstFieldColumn = 2; // after Id and Time

const std::string& Table()
{
    static const std::string table = Quoted(UploadTables::kOutbox);
    return table;
}

std::string FieldList()
{
    std::string list;
    for (const ObservationField& field : kObservationFields)
        list += ", " + Quoted(field.column);
    return list;
}

std::string SelectSql(const char* order)
{
    return "SELECT \"Id\", \"Time\"" + FieldList() + " FROM " + Table() + " WHERE \"Service\" = ?1 ORDER BY " + order
        + " LIMIT ?2";
}

long long Key(UploadTarget target)
{
    return UploadOutbox::ServiceKey(target);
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

long long CountWhere(SqliteConnection& connection, const std::string& condition, UploadTarget target, long long value)
{
    SqliteStatement count(connection, "SELECT count(*) FROM " + Table() + " WHERE \"Service\" = ?1 AND " + condition);
    count.Bind(1, Key(target));
    count.Bind(2, value);
    count.Step();
    return count.Integer(0);
}

void DeleteWhere(SqliteConnection& connection, const std::string& condition, UploadTarget target, long long value)
{
    SqliteStatement remove(connection, "DELETE FROM " + Table() + " WHERE \"Service\" = ?1 AND " + condition);
    remove.Bind(1, Key(target));
    remove.Bind(2, value);
    remove.Step();
}

} // namespace

UploadOutbox::UploadOutbox(SqliteConnection& connection)
    : m_connection(connection)
    , m_status(connection)
    , m_writer(std::make_unique<OutboxWriter>(connection))
    , m_oldest(std::make_unique<SqliteStatement>(connection, SelectSql("\"Time\", \"Id\"")))
    , m_newest(std::make_unique<SqliteStatement>(connection, SelectSql("\"Time\" DESC, \"Id\" DESC")))
    , m_remove(std::make_unique<SqliteStatement>(connection,
                                                 "DELETE FROM " + Table() + " WHERE \"Id\" = ?1 AND \"Time\" = ?2"))
    , m_hasRow(std::make_unique<SqliteStatement>(
          connection, "SELECT count(*) FROM " + Table() + " WHERE \"Id\" = ?1 AND \"Time\" = ?2"))
{
}

UploadOutbox::~UploadOutbox() = default;

int UploadOutbox::ServiceKey(UploadTarget target)
{
    return static_cast<int>(target);
}

void UploadOutbox::LogDropped(UploadTarget target, long long dropped)
{
    if (dropped > 0)
        qCWarning(UploadLog).noquote() << UploadTargetName(target) << "outbox full:" << dropped
                                       << "observations older than" << kKeptDays << "days were dropped";
}

void UploadOutbox::Add(UploadTarget target, std::span<const UploadObservation> observations)
{
    LogDropped(target, m_writer->Add(ServiceKey(target), observations));
}

std::vector<OutboxEntry> UploadOutbox::Oldest(UploadTarget target, int limit)
{
    Settle(target);
    m_oldest->Bind(1, Key(target));
    m_oldest->Bind(2, limit);
    std::vector<OutboxEntry> entries;
    while (m_oldest->Step())
        entries.push_back(EntryOf(*m_oldest));
    m_oldest->Reset();
    return entries;
}

std::optional<OutboxEntry> UploadOutbox::TakeNewest(UploadTarget target)
{
    Settle(target);
    SqliteTransaction unit(m_connection);
    m_newest->Bind(1, Key(target));
    m_newest->Bind(2, 1);
    std::optional<OutboxEntry> newest;
    if (m_newest->Step())
        newest = EntryOf(*m_newest);
    m_newest->Reset();
    if (newest) {
        const long long superseded = CountWhere(m_connection, "\"Id\" <> ?2", target, newest->id);
        if (superseded > 0) {
            DeleteWhere(m_connection, "\"Id\" <> ?2", target, newest->id);
            m_status.AddSuperseded(target, superseded);
        }
    }
    unit.Commit();
    return newest;
}

void UploadOutbox::Accept(UploadTarget target, const OutboxEntry& entry)
{
    const AcceptedEntry accepted{entry.id, entry.observation.utcSeconds};
    // A log that cannot be written costs a commit per acceptance, nothing more.
    if (!LogOf(target).Append(accepted))
        RemoveRow(accepted);
}

void UploadOutbox::Settle(UploadTarget target)
{
    UploadAcceptanceLog& log = LogOf(target);
    const std::vector<AcceptedEntry> accepted = log.Entries();
    if (accepted.empty())
        return;
    SqliteTransaction unit(m_connection);
    for (const AcceptedEntry& entry : accepted)
        RemoveRow(entry);
    unit.Commit();
    log.Clear();
}

// By id and time: a row that replaced a removed one under its id (a new
// database in the same place) is never taken for it.
void UploadOutbox::RemoveRow(const AcceptedEntry& entry)
{
    m_remove->Bind(1, entry.id);
    m_remove->Bind(2, static_cast<long long>(entry.utcSeconds));
    m_remove->Step();
    m_remove->Reset();
}

bool UploadOutbox::HasRow(const AcceptedEntry& entry)
{
    m_hasRow->Bind(1, entry.id);
    m_hasRow->Bind(2, static_cast<long long>(entry.utcSeconds));
    m_hasRow->Step();
    const bool found = m_hasRow->Integer(0) > 0;
    m_hasRow->Reset();
    return found;
}

UploadAcceptanceLog& UploadOutbox::LogOf(UploadTarget target)
{
    std::unique_ptr<UploadAcceptanceLog>& log = m_logs[target];
    if (!log)
        log = std::make_unique<UploadAcceptanceLog>(m_connection.Path(), target);
    return *log;
}

long long UploadOutbox::Count(UploadTarget target)
{
    SqliteStatement count(m_connection, "SELECT count(*) FROM " + Table() + " WHERE \"Service\" = ?1");
    count.Bind(1, Key(target));
    count.Step();
    long long waiting = count.Integer(0);
    for (const AcceptedEntry& entry : LogOf(target).Entries())
        waiting -= HasRow(entry) ? 1 : 0;
    return waiting;
}

UploadStatus UploadOutbox::StatusOf(UploadTarget target)
{
    UploadStatus status = m_status.Read(target);
    status.waiting = Count(target);
    return status;
}
