#include "store/RecordsTransaction.h"

#include "store/DatabaseNames.h"
#include "store/OutboxWriter.h"
#include "store/RecordFields.h"
#include "store/SqlText.h"
#include "store/SqliteStatement.h"

#include <string>

namespace {

using SqlText::Quoted;

std::string RainSql()
{
    const std::string time = Quoted(RecordFields::Time);
    return "SELECT sum(" + Quoted(RecordFields::Rain) + ") FROM " + Quoted(DatabaseNames::kRecords) + " WHERE " + time
        + " > ?1 AND " + time + " <= ?2";
}

} // namespace

RecordsTransaction::RecordsTransaction(SqliteConnection& connection) : m_connection(connection)
{
}

RecordsTransaction::~RecordsTransaction() = default;

std::optional<double> RecordsTransaction::RainBetween(double after, double upTo)
{
    if (!m_rain)
        m_rain = std::make_unique<SqliteStatement>(m_connection, RainSql());
    m_rain->Bind(1, after);
    m_rain->Bind(2, upTo);
    m_rain->Step();
    const std::optional<double> rain = m_rain->IsNull(0) ? std::nullopt : std::optional<double>(m_rain->Double(0));
    m_rain->Reset();
    return rain;
}

long long RecordsTransaction::Enqueue(int service, std::span<const UploadObservation> observations)
{
    if (!m_outbox)
        m_outbox = std::make_unique<OutboxWriter>(m_connection);
    return m_outbox->Add(service, observations);
}
