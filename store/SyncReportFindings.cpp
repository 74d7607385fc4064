#include "store/SyncReportFindings.h"

#include "store/DatabaseNames.h"
#include "store/SqlText.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/SyncReport.h"
#include "store/TableColumns.h"

#include <optional>
#include <string>
#include <string_view>

namespace SyncReportFindings {
namespace {

using SqlText::Quoted;

constexpr std::string_view SetAside = "SetAside";
constexpr std::string_view SetAsideFrom = "SetAsideFrom";
constexpr std::string_view SetAsideTo = "SetAsideTo";
constexpr std::string_view RainUnknownBefore = "RainUnknownBefore";
constexpr std::string_view ConsoleClockMinutes = "ConsoleClockMinutes";
constexpr std::string_view DatedAhead = "DatedAhead";
constexpr std::string_view DatedBeforeRing = "DatedBeforeRing";

struct Column {
    std::string_view name;
    const char* type;
};
constexpr Column kColumns[] = {
    {SetAside, "INTEGER NOT NULL DEFAULT 0"},
    {SetAsideFrom, "REAL"},
    {SetAsideTo, "REAL"},
    {RainUnknownBefore, "REAL"},
    {ConsoleClockMinutes, "INTEGER"},
    {DatedAhead, "INTEGER NOT NULL DEFAULT 0"},
    {DatedBeforeRing, "INTEGER NOT NULL DEFAULT 0"},
};

template <typename T>
void BindIfSet(SqliteStatement& statement, std::string_view name, const std::optional<T>& value)
{
    // Left unbound: null.
    if (value)
        statement.Bind(statement.ParameterIndex(name), *value);
}

} // namespace

void AddColumns(SqliteConnection& connection)
{
    for (const Column& column : kColumns)
        AddColumnIfMissing(connection, DatabaseNames::kSyncReports, column.name, column.type);
}

void Write(SqliteConnection& connection, long long reportRowId, const SyncReport& report)
{
    std::string assignments;
    for (const Column& column : kColumns)
        assignments += (assignments.empty() ? "" : ", ") + Quoted(column.name) + " = :" + std::string(column.name);
    SqliteStatement update(
        connection, "UPDATE " + Quoted(DatabaseNames::kSyncReports) + " SET " + assignments + " WHERE rowid = :row");
    update.Bind(update.ParameterIndex("row"), reportRowId);
    update.Bind(update.ParameterIndex(SetAside), report.setAside);
    if (report.setAsideSpan) {
        update.Bind(update.ParameterIndex(SetAsideFrom), report.setAsideSpan->lastStored);
        update.Bind(update.ParameterIndex(SetAsideTo), report.setAsideSpan->oldestOnConsole);
    }
    BindIfSet(update, RainUnknownBefore, report.rainUnknownBefore);
    BindIfSet(update, ConsoleClockMinutes, report.consoleClockMinutes);
    update.Bind(update.ParameterIndex(DatedAhead), report.datedAhead);
    update.Bind(update.ParameterIndex(DatedBeforeRing), report.datedBeforeRing);
    update.Step();
}

} // namespace SyncReportFindings
