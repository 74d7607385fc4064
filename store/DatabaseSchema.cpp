#include "store/DatabaseSchema.h"

#include "store/DailySummaryTable.h"
#include "store/DatabaseError.h"
#include "store/DatabaseNames.h"
#include "store/MirrorQueue.h"
#include "store/RecordFields.h"
#include "store/RainDay.h"
#include "store/SqlText.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/SqliteTransaction.h"
#include "store/RecordZoneUpgrade.h"
#include "store/UploadTables.h"

#include <map>
#include <string>

namespace DatabaseSchema {
namespace {

using namespace DatabaseNames;
using SqlText::Quoted;

std::string CreateRecords()
{
    std::string sql = "CREATE TABLE IF NOT EXISTS " + Quoted(kRecords) + " (";
    const char* separator = "";
    for (const RecordFields::Field& field : RecordFields::kAll) {
        sql += separator + Quoted(field.name) + " " + std::string(RecordFields::SqlType(field.type));
        separator = ", ";
    }
    return sql + ")";
}

std::string CreateTimeIndex()
{
    return "CREATE INDEX IF NOT EXISTS " + Quoted("RecordsByTime") + " ON " + Quoted(kRecords) + " ("
        + Quoted(RecordFields::Time) + ")";
}

std::string CreateParam()
{
    std::string sql = "CREATE TABLE IF NOT EXISTS " + Quoted(kParam) + " (" + Quoted(Param::RecordTime) + " REAL";
    for (std::string_view column : {Param::RainCounter, Param::Page, Param::PageRecord, Param::InTempUnit,
                                    Param::LightUnit, Param::PressureUnit, Param::RainUnit, Param::WindUnit})
        sql += ", " + Quoted(column) + " INTEGER";
    return sql + ")";
}

std::string CreateRainDays()
{
    return "CREATE TABLE IF NOT EXISTS " + Quoted(kRainDays) + " (" + Quoted(RainDays::Day) + " INTEGER PRIMARY KEY, "
        + Quoted(RainDays::Rain) + " REAL NOT NULL)";
}

int UserVersion(SqliteConnection& connection)
{
    SqliteStatement query(connection, "PRAGMA user_version");
    query.Step();
    return static_cast<int>(query.Integer(0));
}

// Version 1: the two tables of the history, the index every range query
// uses, and the rain per day (filled from rows the file may already hold).
void UpgradeToVersion1(SqliteConnection& connection)
{
    connection.Execute(CreateRecords().c_str());
    connection.Execute(CreateTimeIndex().c_str());
    connection.Execute(CreateParam().c_str());
    connection.Execute(CreateRainDays().c_str());
    RebuildRainDays(connection);
}

// Version 2: the time of the record at the stored position (null in files
// written before: their position is trusted once, as it always was).
void UpgradeToVersion2(SqliteConnection& connection)
{
    connection.Execute(
        ("ALTER TABLE " + Quoted(kParam) + " ADD COLUMN " + Quoted(Param::PositionTime) + " REAL").c_str());
}

// Version 3: the reports of the downloads.
void UpgradeToVersion3(SqliteConnection& connection)
{
    using namespace SyncReports;
    std::string sql = "CREATE TABLE IF NOT EXISTS " + Quoted(kSyncReports) + " (" + Quoted(Time) + " REAL NOT NULL";
    for (std::string_view column : {Fetched, Stored, AlreadyStored, UntilOverwrite})
        sql += ", " + Quoted(column) + " INTEGER NOT NULL";
    for (std::string_view column : {GapFrom, GapTo})
        sql += ", " + Quoted(column) + " REAL";
    connection.Execute((sql + ")").c_str());
}

// Version 4: the upload outbox and status. A file an earlier program gave
// them already keeps them with their rows: the tables are the same.
void UpgradeToVersion4(SqliteConnection& connection)
{
    UploadTables::Prepare(connection);
}

// Version 5: the summary of each day, worked out from the rows the file holds.
void UpgradeToVersion5(SqliteConnection& connection)
{
    DailySummaryTable::Create(connection);
    DailySummaryTable::Rebuild(connection);
}

// Version 6: each service's count of queued observations older than the
// backlog it accepts, and that age.
void UpgradeToVersion6(SqliteConnection& connection)
{
    UploadTables::AddBacklogColumns(connection);
}

// Version 7: each record's UTC offset, and the records set aside.
void UpgradeToVersion7(SqliteConnection& connection)
{
    RecordZoneUpgrade::Run(connection);
}

// Version 8: the queue of the shared archive, empty until the mirror is enabled.
void UpgradeToVersion8(SqliteConnection& connection)
{
    MirrorQueue::CreateTables(connection);
}

// Version 9: the outbox's rain of the past 24 hours of each observation.
void UpgradeToVersion9(SqliteConnection& connection)
{
    UploadTables::AddObservationColumns(connection);
}

using UpgradeStep = void (*)(SqliteConnection&);
// Step i brings a file from version i to version i + 1.
constexpr UpgradeStep kUpgradeSteps[kCurrentVersion]
    = {&UpgradeToVersion1, &UpgradeToVersion2, &UpgradeToVersion3, &UpgradeToVersion4, &UpgradeToVersion5,
       &UpgradeToVersion6, &UpgradeToVersion7, &UpgradeToVersion8, &UpgradeToVersion9};

} // namespace

void RebuildRainDays(SqliteConnection& connection)
{
    std::map<long long, double> rainByDay;
    SqliteStatement rows(connection,
                         "SELECT " + Quoted(RecordFields::Time) + ", " + Quoted(RecordFields::Rain) + " FROM "
                             + Quoted(kRecords) + " WHERE " + Quoted(RecordFields::Rain) + " <> 0");
    while (rows.Step())
        rainByDay[RainDayOf(rows.Double(0))] += rows.Double(1);

    connection.Execute(("DELETE FROM " + Quoted(kRainDays)).c_str());
    SqliteStatement insert(connection, "INSERT INTO " + Quoted(kRainDays) + " VALUES (?1, ?2)");
    for (const auto& [day, rain] : rainByDay) {
        insert.Bind(1, day);
        insert.Bind(2, rain);
        insert.Step();
        insert.Reset();
    }
}

void Prepare(SqliteConnection& connection)
{
    // Readers (History, Graph) never block the download's writes, nor it theirs.
    connection.UseWriteAheadLog();

    while (UserVersion(connection) != kCurrentVersion) {
        SqliteTransaction upgrade(connection);
        // Another connection may have upgraded the file meanwhile: look again under the lock.
        const int version = UserVersion(connection);
        if (version < 0 || version > kCurrentVersion)
            throw DatabaseError(DatabaseFailure::NewerVersion, connection.Path(), QString::number(version));
        if (version < kCurrentVersion) {
            kUpgradeSteps[version](connection);
            connection.Execute(("PRAGMA user_version = " + std::to_string(version + 1)).c_str());
        }
        upgrade.Commit();
    }
}

} // namespace DatabaseSchema
