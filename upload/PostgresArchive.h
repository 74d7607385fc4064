#pragma once

#include "store/MirrorQueue.h"

#include <QString>

#include <optional>
#include <span>

class PostgresConnection;

// Who a batch is from, as the stations table of the archive keeps it.
struct ArchiveStation {
    QString station;     // the name in the shared archive
    QString consoleName; // the console's own name
    std::optional<double> latitude;
    std::optional<double> longitude;
};

// The shared archive's tables on the server and the one way rows enter it.
namespace PostgresArchive {

// The version of the tables this program writes (the schema_version table).
inline constexpr int kSchemaVersion = 1;

// Creates the tables when the database has none; throws PostgresError
// (NewerSchema) when a newer program made them.
void Prepare(PostgresConnection& connection);

// Sends one batch in one transaction: COPY into a temporary table, then
// INSERT ... ON CONFLICT DO NOTHING, so a batch sent twice stores nothing
// twice. Rows without values (gone from Records) are left out. Returns how
// many rows were new on the server.
long long Write(PostgresConnection& connection, const ArchiveStation& station, std::span<const MirrorRow> rows);

// The archive's column of a Records column ("OutTemp" becomes "outtemp").
QString ColumnName(std::size_t field);

} // namespace PostgresArchive
