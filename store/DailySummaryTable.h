#pragma once

#include "store/DailySummary.h"
#include "store/RainSums.h"

#include <QString>

#include <span>
#include <string_view>
#include <vector>

class SqliteConnection;

// The DailySummaries table: one row per day of Records (see DailySummary),
// so that reports over years read days, not rows. Every row is worked out
// from the day's whole Records, whether by a download or a rebuild, so the
// table always equals a recomputation from scratch.
namespace DailySummaryTable {

inline constexpr std::string_view kTable = "DailySummaries";

// Creates the table when missing. Throws DatabaseError.
void Create(SqliteConnection& connection);

// Works out again the days the rows fall in, inside the caller's transaction. Throws DatabaseError.
void RefreshDaysOf(SqliteConnection& connection, std::span<const StoredRecordRef> rows);

// Refills the whole table from Records. Throws DatabaseError.
void Rebuild(SqliteConnection& connection);

// The summaries of the days firstDay..lastDay that hold records, in day order. Throws DatabaseError.
std::vector<DailySummary> Read(SqliteConnection& connection, long long firstDay, long long lastDay);
// Every day's summary of a database file, read on a connection of its own. Throws DatabaseError.
std::vector<DailySummary> ReadAll(const QString& databasePath);

} // namespace DailySummaryTable
