#pragma once

#include "store/RecordFields.h"

#include <array>
#include <cstddef>

class SqliteStatement;

// Where each field of a record sits in a query's result. Found by name once
// per query, since a page reads thousands of rows through one statement, and
// by name at all because a database made elsewhere may order its columns
// differently. Only the fields a record reads back are looked for.
class RecordRowReader {
public:
    // everyField: each such field must be in the result (throws DatabaseError
    // otherwise); else those missing are not read and keep their defaults.
    RecordRowReader(const SqliteStatement& row, bool everyField);

    // An empty (NULL) column reads as 0, as SQLite converts it.
    void Read(const SqliteStatement& row, WeatherRecord& record) const;

private:
    std::array<int, RecordFields::kAll.size()> m_columns{}; // -1: not read
};
