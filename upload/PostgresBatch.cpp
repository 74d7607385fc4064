#include "upload/PostgresBatch.h"

#include "station/OleDate.h"
#include "upload/PostgresConnection.h"

#include <string>

namespace {

// The rows go to the server in pieces of this size, so that it stores the
// first while the later ones are still being read.
constexpr std::size_t kPieceBytes = 256 * 1024;

std::string CopyInto(const char* table)
{
    return std::string("COPY ") + table + " (" + PostgresArchive::ColumnList() + ") FROM STDIN (FORMAT binary)";
}

// The local day number as an instant: the PC's zone at that date.
QByteArray InstantText(double serial)
{
    return OleDate::ToQDateTime(serial).toUTC().toString(Qt::ISODateWithMs).toUtf8();
}

QByteArray OptionalNumber(const std::optional<double>& value)
{
    return value ? QByteArray::number(*value, 'g', 17) : QByteArray();
}

} // namespace

PostgresBatch::PostgresBatch(PostgresConnection& connection, const ArchiveStation& station)
    : m_connection(connection)
    , m_station(station)
    , m_rows(station.station)
{
}

PostgresBatch::~PostgresBatch()
{
    if (m_copying)
        m_connection.CancelCopy();
    if (!m_inTransaction)
        return;
    // A broken connection has no transaction left to roll back; the next attempt makes a new one.
    try {
        m_connection.Execute("ROLLBACK");
    } catch (const PostgresError&) {
    }
}

void PostgresBatch::Add(const MirrorRow& row)
{
    if (m_rows.Append(row) && m_rows.Data().size() - m_sent >= kPieceBytes)
        Send();
}

void PostgresBatch::Send()
{
    if (!m_inTransaction) {
        m_connection.Execute("BEGIN");
        m_inTransaction = true;
        m_connection.StartCopy(CopyInto("records").c_str());
        m_copying = true;
    }
    m_connection.SendCopyData(m_rows.Data().substr(m_sent));
    m_sent = m_rows.Data().size();
}

long long PostgresBatch::Commit()
{
    if (m_rows.Count() == 0)
        return 0;
    m_rows.Finish();
    Send();
    long long added = 0;
    try {
        m_copying = false;
        added = m_connection.EndCopy();
    } catch (const PostgresError& error) {
        if (error.Failure() != PostgresFailure::AlreadyStored)
            throw;
        added = StoreAgainSkippingHeld();
    }
    UpsertStation();
    m_connection.Execute("COMMIT");
    m_inTransaction = false;
    return added;
}

long long PostgresBatch::StoreAgainSkippingHeld()
{
    m_connection.Execute("ROLLBACK");
    m_inTransaction = false;
    m_connection.Execute("BEGIN");
    m_inTransaction = true;
    m_connection.Execute("CREATE TEMPORARY TABLE IF NOT EXISTS batch (LIKE records) ON COMMIT DELETE ROWS");
    m_connection.CopyIn(CopyInto("batch").c_str(), m_rows.Data());
    return m_connection.Execute("INSERT INTO records SELECT * FROM batch ON CONFLICT DO NOTHING");
}

void PostgresBatch::UpsertStation()
{
    m_connection.Query("INSERT INTO stations VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (station) DO UPDATE SET"
                       " console_name = EXCLUDED.console_name,"
                       " latitude = coalesce(EXCLUDED.latitude, stations.latitude),"
                       " longitude = coalesce(EXCLUDED.longitude, stations.longitude),"
                       " first_seen = least(stations.first_seen, EXCLUDED.first_seen),"
                       " last_seen = greatest(stations.last_seen, EXCLUDED.last_seen)",
                       {m_station.station.toUtf8(), m_station.consoleName.toUtf8(), OptionalNumber(m_station.latitude),
                        OptionalNumber(m_station.longitude), InstantText(*m_rows.Earliest()),
                        InstantText(*m_rows.Latest())});
}
