#include "store/OutboxWriter.h"

#include "store/SqlText.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/SqliteTransaction.h"
#include "store/UploadTables.h"

#include <limits>
#include <optional>
#include <string>

namespace {

using SqlText::Quoted;

std::string InsertSql()
{
    std::string sql = "INSERT INTO " + Quoted(UploadTables::kOutbox) + " (\"Service\", \"Time\"";
    for (const ObservationField& field : kObservationFields)
        sql += ", " + Quoted(field.column);
    sql += ") VALUES (?1, ?2";
    for (std::size_t index = 0; index < kObservationFields.size(); ++index)
        sql += ", ?" + std::to_string(index + 3);
    return sql + ")";
}

// SQLite stores a bound NaN as NULL: the one way to bind "no reading" here.
double Bindable(const std::optional<double>& value)
{
    return value.value_or(std::numeric_limits<double>::quiet_NaN());
}

// The number a query of the service (?1, and ?2 when given) returns.
long long NumberOf(SqliteConnection& connection, const std::string& sql, int service,
                   std::optional<long long> second = std::nullopt)
{
    SqliteStatement query(connection, sql);
    query.Bind(1, service);
    if (second)
        query.Bind(2, *second);
    query.Step();
    return query.Integer(0);
}

} // namespace

OutboxWriter::OutboxWriter(SqliteConnection& connection)
    : m_connection(connection)
    , m_insert(std::make_unique<SqliteStatement>(connection, InsertSql()))
{
}

OutboxWriter::~OutboxWriter() = default;

long long OutboxWriter::Add(int service, std::span<const UploadObservation> observations)
{
    if (observations.empty())
        return 0;
    SqliteTransaction unit(m_connection);
    for (const UploadObservation& observation : observations) {
        m_insert->Bind(1, service);
        m_insert->Bind(2, static_cast<long long>(observation.utcSeconds));
        int index = 3;
        for (const ObservationField& field : kObservationFields)
            m_insert->Bind(index++, Bindable(observation.*field.value));
        m_insert->Step();
        m_insert->Reset();
    }
    const long long dropped = DropBeyondBound(service);
    unit.Commit();
    return dropped;
}

long long OutboxWriter::DropBeyondBound(int service)
{
    const std::string outbox = Quoted(UploadTables::kOutbox);
    const long long oldestKept
        = NumberOf(m_connection, "SELECT max(\"Time\") FROM " + outbox + " WHERE \"Service\" = ?1", service)
        - kKeptDays * 86400;
    const std::string older = " FROM " + outbox + " WHERE \"Service\" = ?1 AND \"Time\" < ?2";
    const long long dropped = NumberOf(m_connection, "SELECT count(*)" + older, service, oldestKept);
    if (dropped == 0)
        return 0;
    SqliteStatement remove(m_connection, "DELETE" + older);
    remove.Bind(1, service);
    remove.Bind(2, oldestKept);
    remove.Step();

    const std::string status = Quoted(UploadTables::kStatus);
    SqliteStatement ensureRow(m_connection, UploadTables::InsertStatusRowSql());
    ensureRow.Bind(1, service);
    ensureRow.Step();
    SqliteStatement count(m_connection,
                          "UPDATE " + status + " SET \"Dropped\" = \"Dropped\" + ?2 WHERE \"Service\" = ?1");
    count.Bind(1, service);
    count.Bind(2, dropped);
    count.Step();
    return dropped;
}
