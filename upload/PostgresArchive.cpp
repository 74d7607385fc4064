#include "upload/PostgresArchive.h"

#include "station/OleDate.h"
#include "upload/PostgresConnection.h"

#include <QTimeZone>

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace PostgresArchive {
namespace {

using RecordFields::Type;

std::string Quoted(const QString& name)
{
    return '"' + name.toStdString() + '"';
}

const char* ArchiveType(Type type)
{
    switch (type) {
    case Type::DateTime: return "timestamptz";
    case Type::Integer: return "bigint";
    case Type::Single: break;
    }
    // The local file holds doubles: kept as they are, so the rows compare equal.
    return "double precision";
}

std::string ColumnList()
{
    std::string list = "\"station\"";
    for (std::size_t i = 0; i < RecordFields::kAll.size(); ++i)
        list += ", " + Quoted(ColumnName(i));
    return list;
}

// The batch as COPY fills it: the times as seconds since 1970 UTC, which
// the server turns into instants (to_timestamp) as it inserts.
std::string CreateBatch()
{
    std::string sql = "CREATE TEMPORARY TABLE IF NOT EXISTS batch (\"station\" text";
    for (std::size_t i = 0; i < RecordFields::kAll.size(); ++i) {
        const Type type = RecordFields::kAll[i].type;
        sql += ", " + Quoted(ColumnName(i)) + " " + (type == Type::DateTime ? "double precision" : ArchiveType(type));
    }
    return sql + ") ON COMMIT DELETE ROWS";
}

std::string InsertFromBatch()
{
    std::string sql = "WITH added AS (INSERT INTO records SELECT \"station\"";
    for (std::size_t i = 0; i < RecordFields::kAll.size(); ++i) {
        const std::string column = Quoted(ColumnName(i));
        sql += RecordFields::kAll[i].type == Type::DateTime ? ", to_timestamp(" + column + ")" : ", " + column;
    }
    return sql + " FROM batch ON CONFLICT DO NOTHING RETURNING 1) SELECT count(*) FROM added";
}

std::string CreateRecords()
{
    std::string sql = "CREATE TABLE IF NOT EXISTS records (\"station\" text NOT NULL";
    for (std::size_t i = 0; i < RecordFields::kAll.size(); ++i)
        sql += ", " + Quoted(ColumnName(i)) + " " + ArchiveType(RecordFields::kAll[i].type);
    // Time alone does not tell the two records of the hour a daylight-saving
    // change repeats apart when the local clock gives them one instant: the
    // console's ring position does.
    return sql + ", PRIMARY KEY (\"station\", \"time\", \"page\", \"pageno\"))";
}

void CreateSchema(PostgresConnection& connection)
{
    connection.Execute("BEGIN");
    connection.Execute("CREATE TABLE IF NOT EXISTS schema_version (version integer NOT NULL)");
    connection.Execute("LOCK TABLE schema_version IN EXCLUSIVE MODE");
    const std::vector<QByteArray> versions = connection.Query("SELECT max(version) FROM schema_version");
    const int version = versions.empty() || versions.front().isEmpty() ? 0 : versions.front().toInt();
    if (version > kSchemaVersion) {
        connection.Execute("ROLLBACK");
        throw PostgresError(PostgresFailure::NewerSchema,
                            QStringLiteral("The archive's tables are of version %1, newer than this program's %2: "
                                           "update the program")
                                .arg(version)
                                .arg(kSchemaVersion));
    }
    if (version < kSchemaVersion) {
        connection.Execute("CREATE TABLE IF NOT EXISTS stations (station text PRIMARY KEY, console_name text,"
                           " latitude double precision, longitude double precision,"
                           " first_seen timestamptz, last_seen timestamptz)");
        connection.Execute(CreateRecords().c_str());
        connection.Execute("CREATE INDEX IF NOT EXISTS records_by_station_time ON records (station, time)");
        connection.Query("INSERT INTO schema_version VALUES ($1)", {QByteArray::number(kSchemaVersion)});
    }
    connection.Execute("COMMIT");
}

// The local day number as an instant: the PC's zone at that date.
QByteArray InstantText(double serial)
{
    const QDateTime local = OleDate::ToQDateTime(serial);
    return local.toUTC().toString(Qt::ISODateWithMs).toUtf8();
}

void AppendNumber(QByteArray& data, double value)
{
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    data.append(text.data(), end - text.data());
}

constexpr double kSecondsPerDay = 86400.0;
constexpr double kSecondsPerMinute = 60.0;
constexpr double kUnixEpochSerial = 25569.0; // 1970-01-01 as a day number

// Local day numbers as seconds since 1970 UTC, for a batch. Asking the zone
// for each of a million rows would cost more than the rest of the catch-up;
// every zone keeps one offset through each local half hour, so the offset is
// asked once per half hour the batch touches.
class UtcSeconds {
public:
    double Of(double serial)
    {
        const auto halfHour = static_cast<long long>(std::floor(serial * kHalfHoursPerDay));
        auto found = m_offsets.find(halfHour);
        if (found == m_offsets.end())
            found = m_offsets.emplace(halfHour, OleDate::ToQDateTime(serial).offsetFromUtc()).first;
        return (serial - kUnixEpochSerial) * kSecondsPerDay - found->second;
    }

private:
    static constexpr double kHalfHoursPerDay = 48.0;
    std::unordered_map<long long, int> m_offsets;
};

// COPY's text format: tab-separated, \N for null, backslash escapes.
void AppendEscaped(QByteArray& data, const QByteArray& text)
{
    for (char c : text) {
        if (c == '\\' || c == '\t' || c == '\n' || c == '\r')
            data += '\\';
        data += c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : c;
    }
}

constexpr std::size_t FieldIndex(std::string_view name)
{
    for (std::size_t i = 0; i < RecordFields::kAll.size(); ++i)
        if (RecordFields::kAll[i].name == name)
            return i;
    throw std::invalid_argument("not a column of Records");
}

// The record's instant: its own UTC offset where the download worked one out
// (which keeps the two records of a repeated daylight-saving hour apart),
// else the PC's zone at its date.
double RecordInstant(const MirrorRow& row, UtcSeconds& utc)
{
    constexpr std::size_t kTime = FieldIndex(RecordFields::Time);
    constexpr std::size_t kOffset = FieldIndex(RecordFields::UtcOffset);
    const std::optional<double>& offset = row.values[kOffset];
    if (offset && *offset != static_cast<double>(kUnknownUtcOffset))
        return (*row.values[kTime] - kUnixEpochSerial) * kSecondsPerDay - *offset * kSecondsPerMinute;
    return utc.Of(*row.values[kTime]);
}

QByteArray CopyData(const QString& station, std::span<const MirrorRow> rows)
{
    UtcSeconds utc;
    QByteArray data;
    data.reserve(static_cast<qsizetype>(rows.size()) * 256);
    QByteArray name;
    AppendEscaped(name, station.toUtf8());
    for (const MirrorRow& row : rows) {
        if (!row.values[0])
            continue;
        data += name;
        for (std::size_t i = 0; i < row.values.size(); ++i) {
            data += '\t';
            const bool dateTime = RecordFields::kAll[i].type == Type::DateTime;
            if (!row.values[i])
                data += "\\N";
            else if (RecordFields::kAll[i].name == RecordFields::Time)
                AppendNumber(data, RecordInstant(row, utc));
            else
                AppendNumber(data, dateTime ? utc.Of(*row.values[i]) : *row.values[i]);
        }
        data += '\n';
    }
    return data;
}

QByteArray OptionalNumber(const std::optional<double>& value)
{
    return value ? QByteArray::number(*value, 'g', 17) : QByteArray();
}

void UpsertStation(PostgresConnection& connection, const ArchiveStation& station, std::span<const MirrorRow> rows)
{
    std::optional<double> first;
    std::optional<double> last;
    for (const MirrorRow& row : rows) {
        if (!row.values[0])
            continue;
        if (!first || *row.values[0] < *first)
            first = row.values[0];
        if (!last || *row.values[0] > *last)
            last = row.values[0];
    }
    if (!first)
        return;
    connection.Query("INSERT INTO stations VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (station) DO UPDATE SET"
                     " console_name = EXCLUDED.console_name,"
                     " latitude = coalesce(EXCLUDED.latitude, stations.latitude),"
                     " longitude = coalesce(EXCLUDED.longitude, stations.longitude),"
                     " first_seen = least(stations.first_seen, EXCLUDED.first_seen),"
                     " last_seen = greatest(stations.last_seen, EXCLUDED.last_seen)",
                     {station.station.toUtf8(), station.consoleName.toUtf8(), OptionalNumber(station.latitude),
                      OptionalNumber(station.longitude), InstantText(*first), InstantText(*last)});
}

} // namespace

QString ColumnName(std::size_t field)
{
    const std::string_view name = RecordFields::kAll[field].name;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())).toLower();
}

void Prepare(PostgresConnection& connection)
{
    CreateSchema(connection);
}

long long Write(PostgresConnection& connection, const ArchiveStation& station, std::span<const MirrorRow> rows)
{
    const QByteArray data = CopyData(station.station, rows);
    connection.Execute("BEGIN");
    try {
        connection.Execute(CreateBatch().c_str());
        connection.CopyIn(("COPY batch (" + ColumnList() + ") FROM STDIN").c_str(), data);
        const std::vector<QByteArray> inserted = connection.Query(InsertFromBatch().c_str());
        UpsertStation(connection, station, rows);
        connection.Execute("COMMIT");
        return inserted.empty() ? 0 : inserted.front().toLongLong();
    } catch (const PostgresError&) {
        // A broken connection has no transaction left to roll back; the next attempt makes a new one.
        try {
            connection.Execute("ROLLBACK");
        } catch (const PostgresError&) {
        }
        throw;
    }
}

} // namespace PostgresArchive
