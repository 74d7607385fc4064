#pragma once

#include "store/RecordPage.h"

#include <QStringList>

#include <optional>

class SqliteConnection;

// Pages through the records of a time range (from < Time <= to) without
// loading it whole: the history list, the graph and the exports read ranges
// of any size this way. Each page starts after the last row of the one
// before, so a page costs the same at any depth. Throws DatabaseError.
class RecordRangePager {
public:
    explicit RecordRangePager(SqliteConnection& connection);

    long long Count(double from, double to);
    // The count, but no more than atMost: a list that shows a range at once
    // counts its first screens so, at a cost that does not grow with the
    // range, and learns the rest from walking it.
    long long CountUpTo(double from, double to, long long atMost);
    // Up to `limit` records after `after` (from the start of the range when
    // empty). With `columns` (names of Records columns) only the time and
    // those are read; the record's other fields keep their defaults.
    RecordPage Read(double from, double to, const std::optional<RangeKey>& after, int limit,
                    const QStringList& columns = {});

private:
    SqliteConnection& m_connection;
};
