#pragma once

#include "store/RecordRangePager.h"
#include "store/ReducedRangeReader.h"

#include <QString>

#include <memory>

class SqliteConnection;

// The stored history of a database file, opened for reading only, for a
// reader on a thread of its own (the web server): it never writes, so it
// needs none of the checks and upgrades of the record store. Throws
// DatabaseError when the file cannot be opened.
class ReadOnlyHistory {
public:
    explicit ReadOnlyHistory(const QString& databasePath);
    ~ReadOnlyHistory();
    ReadOnlyHistory(const ReadOnlyHistory&) = delete;
    ReadOnlyHistory& operator=(const ReadOnlyHistory&) = delete;

    RecordRangePager& Pager() { return *m_pager; }
    ReducedRangeReader& Reducer() { return *m_reducer; }

private:
    std::unique_ptr<SqliteConnection> m_connection;
    std::unique_ptr<RecordRangePager> m_pager;
    std::unique_ptr<ReducedRangeReader> m_reducer;
};
