#include "store/DatabaseRepair.h"

#include "store/DatabaseError.h"
#include "store/DatabaseNames.h"
#include "store/DailySummaryTable.h"
#include "store/DatabaseSchema.h"
#include "store/PossibleRecordValues.h"
#include "store/SqlText.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/SqliteTransaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <set>
#include <string>
#include <vector>

namespace DatabaseRepair {
namespace {

using SqlText::Quoted;

std::vector<std::string> ColumnsOf(SqliteConnection& connection, std::string_view table)
{
    std::vector<std::string> columns;
    SqliteStatement info(connection, "PRAGMA table_info(" + Quoted(table) + ")");
    while (info.Step())
        columns.push_back(info.Value(1).toString().toStdString());
    return columns;
}

// The columns both files know: a file of an older version may lack some.
std::vector<std::string> SharedColumns(SqliteConnection& damaged, SqliteConnection& fresh, std::string_view table)
{
    const std::vector<std::string> old = ColumnsOf(damaged, table);
    const std::set<std::string> known(old.begin(), old.end());
    std::vector<std::string> shared;
    for (const std::string& column : ColumnsOf(fresh, table))
        if (known.contains(column))
            shared.push_back(column);
    return shared;
}

// The highest rowid of the table, through the table itself or, when its
// right edge is damaged, through the index on the records' time.
long long LastRowId(SqliteConnection& damaged, std::string_view table)
{
    std::vector<std::string> ways{"SELECT max(rowid) FROM " + Quoted(table)};
    if (table == DatabaseNames::kRecords)
        ways.push_back("SELECT max(rowid) FROM " + Quoted(table) + " INDEXED BY " + Quoted("RecordsByTime"));
    for (const std::string& sql : ways) {
        try {
            SqliteStatement last(damaged, sql);
            return last.Step() ? last.Integer(0) : 0;
        } catch (const DatabaseError&) {
        }
    }
    return 0;
}

void BindValue(SqliteStatement& statement, int index, const QVariant& value)
{
    if (value.isNull())
        return; // unbound is null
    if (value.typeId() == QMetaType::Double)
        statement.Bind(index, value.toDouble());
    else
        statement.Bind(index, value.toLongLong());
}

struct TableCopy {
    long long copied = 0;
    long long unreadable = 0;
    long long setAside = 0; // readable, but with a value the console cannot have recorded
};

// Whether a readable row holds only values its source can have written: a
// record whose values the damage changed is no record of the console's.
bool Possible(std::string_view table, const std::vector<std::string>& columns, const std::vector<QVariant>& row)
{
    if (table != DatabaseNames::kRecords)
        return true;
    for (std::size_t column = 0; column < columns.size(); ++column)
        if (!PossibleRecordValues::Possible(columns[column], row[column]))
            return false;
    return true;
}

// Every row of the table that can be read, one rowid at a time, so that a
// damaged page costs the rows on it and no others. Rowids are kept.
TableCopy CopyTable(SqliteConnection& damaged, SqliteConnection& fresh, std::string_view table)
{
    TableCopy copy;
    std::vector<std::string> columns;
    try {
        columns = SharedColumns(damaged, fresh, table);
    } catch (const DatabaseError&) {
        return copy; // the schema itself cannot be read
    }
    if (columns.empty())
        return copy;
    std::string list;
    std::string values;
    for (const std::string& column : columns) {
        list += ", " + Quoted(column);
        values += ", ?";
    }
    SqliteStatement insert(fresh, "INSERT INTO " + Quoted(table) + " (rowid" + list + ") VALUES (?" + values + ")");
    const std::string read = "SELECT " + list.substr(2) + " FROM " + Quoted(table) + " WHERE rowid = ?1";
    const long long last = LastRowId(damaged, table);
    for (long long rowId = 1; rowId <= last; ++rowId) {
        std::vector<QVariant> row;
        try {
            SqliteStatement select(damaged, read);
            select.Bind(1, rowId);
            if (!select.Step())
                continue; // never written or deleted
            for (int column = 0; column < static_cast<int>(columns.size()); ++column)
                row.push_back(select.Value(column));
        } catch (const DatabaseError&) {
            ++copy.unreadable;
            continue;
        }
        if (!Possible(table, columns, row)) {
            ++copy.setAside; // left in the damaged copy; the next download stores the console's record
            continue;
        }
        insert.Reset();
        insert.Bind(1, rowId);
        for (std::size_t column = 0; column < row.size(); ++column)
            BindValue(insert, static_cast<int>(column) + 2, row[column]);
        insert.Step();
        ++copy.copied;
    }
    return copy;
}

// The tables of the damaged file, with the text that made each: the history's
// own, and those other parts of the program keep in the same file. The
// per-day rain is left out: it is worked out again from the records.
std::vector<std::pair<std::string, std::string>> TablesOf(SqliteConnection& damaged)
{
    std::vector<std::pair<std::string, std::string>> tables;
    try {
        SqliteStatement list(damaged,
                             "SELECT name, sql FROM sqlite_master WHERE type = 'table'"
                             " AND name NOT LIKE 'sqlite%' AND sql IS NOT NULL");
        while (list.Step())
            tables.emplace_back(list.Value(0).toString().toStdString(), list.Value(1).toString().toStdString());
    } catch (const DatabaseError&) {
        // The list itself is damaged: the history's own tables are still worth a try.
        tables.clear();
        for (std::string_view table : {DatabaseNames::kRecords, DatabaseNames::kParam, DatabaseNames::kSyncReports})
            tables.emplace_back(table, std::string());
    }
    std::erase_if(tables, [](const auto& table) { return table.first == DatabaseNames::kRainDays; });
    return tables;
}

// A table the new file does not have is made as the damaged file made it, with its indexes.
void MakeMissingTable(SqliteConnection& damaged, SqliteConnection& fresh, const std::string& name,
                      const std::string& sql)
{
    if (sql.empty() || !ColumnsOf(fresh, name).empty())
        return;
    fresh.Execute(sql.c_str());
    try {
        SqliteStatement indexes(damaged,
                                "SELECT tbl_name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
        while (indexes.Step())
            if (indexes.Value(0).toString().toStdString() == name)
                fresh.Execute(indexes.Value(1).toString().toUtf8().constData());
    } catch (const DatabaseError&) {
        // Indexes only speed queries up: the rows matter.
    }
}

QString DamagedCopyPath(const QString& databasePath)
{
    const QFileInfo file(databasePath);
    return file.dir().filePath(file.completeBaseName() + QStringLiteral("-damaged-")
                               + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))
                               + QLatin1Char('.') + file.suffix());
}

// The file and its write-ahead log go aside together: the log may hold the newest rows.
void MoveAside(const QString& databasePath, const QString& copyPath)
{
    if (QFile::exists(copyPath) || !QFile::rename(databasePath, copyPath))
        throw DatabaseError(DatabaseFailure::CannotOpen, databasePath);
    const QString wal = QStringLiteral("-wal");
    if (QFile::exists(databasePath + wal) && !QFile::rename(databasePath + wal, copyPath + wal)) {
        QFile::rename(copyPath, databasePath);
        throw DatabaseError(DatabaseFailure::CannotOpen, databasePath);
    }
    QFile::remove(databasePath + QStringLiteral("-shm")); // an index of the log, made again on opening
}

} // namespace

bool IsDamaged(const QString& databasePath)
{
    try {
        SqliteConnection connection(databasePath, SqliteConnection::Access::ReadOnly);
        return !QuickCheck(connection).isEmpty() || !SchemaFinding(connection).isEmpty();
    } catch (const DatabaseError& error) {
        if (error.Failure() == DatabaseFailure::Damaged || error.Failure() == DatabaseFailure::NotADatabase)
            return true;
        throw;
    }
}

QString QuickCheck(SqliteConnection& connection)
{
    SqliteStatement check(connection, "PRAGMA quick_check(1)");
    const QString finding = check.Step() ? check.Value(0).toString() : QString();
    return finding == QLatin1StringView("ok") ? QString() : finding;
}

QString SchemaFinding(SqliteConnection& connection)
{
    SqliteStatement version(connection, "PRAGMA user_version");
    if (!version.Step() || version.Integer(0) != DatabaseSchema::kCurrentVersion)
        return {};
    // The schema as this program makes it, in a file of its own.
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw DatabaseError(DatabaseFailure::CannotOpen, folder.path());
    SqliteConnection made(folder.filePath(QString::fromLatin1(DatabaseNames::kDatabaseFileName)));
    DatabaseSchema::Prepare(made);
    SqliteStatement tables(made, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
    while (tables.Step()) {
        const std::string table = tables.Value(0).toString().toStdString();
        const std::vector<std::string> present = ColumnsOf(connection, table);
        if (present.empty())
            return QStringLiteral("the table %1 is missing").arg(QString::fromStdString(table));
        const std::set<std::string> has(present.begin(), present.end());
        for (const std::string& column : ColumnsOf(made, table))
            if (!has.contains(column))
                return QStringLiteral("the table %1 lacks its column %2")
                    .arg(QString::fromStdString(table), QString::fromStdString(column));
    }
    return {};
}

QString Advice(const QString& databasePath)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(databasePath).absolutePath());
    return QStringLiteral("nothing is written into it. \"skyrill-cli repair --data-dir %1\" keeps a copy of it and "
                          "carries every record that can still be read into a new one.")
        .arg(folder);
}

void ReadWholeMemoryNextTime(SqliteConnection& connection)
{
    SqliteStatement mark(connection,
                         "UPDATE " + Quoted(DatabaseNames::kParam) + " SET "
                             + Quoted(DatabaseNames::Param::PositionTime) + " = ?1");
    mark.Bind(1, DatabaseNames::Param::kReadWholeMemory);
    mark.Step();
}

Outcome Repair(const QString& databasePath)
{
    Outcome outcome;
    outcome.damagedCopy = DamagedCopyPath(databasePath);
    MoveAside(databasePath, outcome.damagedCopy);
    try {
        SqliteConnection damaged(outcome.damagedCopy);
        SqliteConnection fresh(databasePath);
        DatabaseSchema::Prepare(fresh);
        SqliteTransaction carry(fresh);
        for (const auto& [table, sql] : TablesOf(damaged)) {
            MakeMissingTable(damaged, fresh, table, sql);
            const TableCopy copy = CopyTable(damaged, fresh, table);
            if (table == DatabaseNames::kRecords) {
                outcome.recordsKept = copy.copied;
                outcome.recordsSetAside = copy.setAside;
            }
            outcome.unreadableRows += copy.unreadable;
        }
        DatabaseSchema::RebuildRainDays(fresh);
        DailySummaryTable::Rebuild(fresh);
        ReadWholeMemoryNextTime(fresh);
        carry.Commit();
    } catch (const DatabaseError&) {
        // The new file is not whole: the damaged one goes back where it was.
        for (const QString& part : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(databasePath + part);
        QFile::rename(outcome.damagedCopy + QStringLiteral("-wal"), databasePath + QStringLiteral("-wal"));
        QFile::rename(outcome.damagedCopy, databasePath);
        throw;
    }
    return outcome;
}

} // namespace DatabaseRepair
