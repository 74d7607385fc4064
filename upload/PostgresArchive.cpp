#include "upload/PostgresArchive.h"

#include "upload/PostgresConnection.h"

#include <string>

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

} // namespace

std::string ColumnList()
{
    std::string list = "\"station\"";
    for (std::size_t i = 0; i < RecordFields::kAll.size(); ++i)
        list += ", " + Quoted(ColumnName(i));
    return list;
}

QString ColumnName(std::size_t field)
{
    const std::string_view name = RecordFields::kAll[field].name;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())).toLower();
}

void Prepare(PostgresConnection& connection)
{
    CreateSchema(connection);
}

} // namespace PostgresArchive
