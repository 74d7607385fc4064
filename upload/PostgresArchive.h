#pragma once

#include "store/MirrorQueue.h"

#include <QString>

#include <optional>
#include <string>

class PostgresConnection;

// Who a batch is from, as the stations table of the archive keeps it.
struct ArchiveStation {
    QString station;     // the name in the shared archive
    QString consoleName; // the console's own name
    std::optional<double> latitude;
    std::optional<double> longitude;
};

// The shared archive's tables on the server (rows enter them through PostgresBatch).
namespace PostgresArchive {

// The version of the tables this program writes (the schema_version table).
inline constexpr int kSchemaVersion = 1;

// Creates the tables when the database has none; throws PostgresError
// (NewerSchema) when a newer program made them.
void Prepare(PostgresConnection& connection);

// The archive's records columns in order: "station", then every Records column.
std::string ColumnList();

// The archive's column of a Records column ("OutTemp" becomes "outtemp").
QString ColumnName(std::size_t field);

} // namespace PostgresArchive
