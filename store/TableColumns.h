#pragma once

#include "store/SqlText.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"

#include <set>
#include <string>
#include <string_view>

// The names of a table's columns, for an upgrade step that adds a column a
// file may already have (one made by a newer step of this program).
inline std::set<std::string> TableColumns(SqliteConnection& connection, std::string_view table)
{
    std::set<std::string> columns;
    SqliteStatement info(connection, "PRAGMA table_info(" + SqlText::Quoted(table) + ")");
    while (info.Step())
        columns.insert(info.Value(1).toString().toStdString());
    return columns;
}

// Adds the column unless the table has it (or there is no such table).
inline void AddColumnIfMissing(SqliteConnection& connection, std::string_view table, std::string_view column,
                               std::string_view type)
{
    const std::set<std::string> columns = TableColumns(connection, table);
    if (columns.empty() || columns.contains(std::string(column)))
        return;
    connection.Execute(
        ("ALTER TABLE " + SqlText::Quoted(table) + " ADD COLUMN " + SqlText::Quoted(column) + " " + std::string(type))
            .c_str());
}
