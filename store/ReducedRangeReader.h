#pragma once

#include "store/RecordFields.h"

#include <QtGlobal>

#include <span>
#include <vector>

class SqliteConnection;

// A point a reduced column keeps: its row's local time as stored, the UTC
// instant its row's stored offset gives that time, and the value.
struct ReducedPoint {
    double time = 0.0;
    qint64 utcSeconds = 0;
    double value = 0.0;
};

// Reads the columns of a time range (from < Time <= to) reduced to the pixel
// columns of a chart, as ColumnDecimator reduces a line: per pixel column and
// per column, its first, lowest, highest and last stored value (missing
// values left out), in time order. A year of one-minute rows is a web
// request, so the range is reduced by the engine in one statement over the
// time index: an aggregate of this connection feeds each row straight into
// the decimators, and only the asked columns are read. The UTC offset is read
// afterwards for the rows kept alone. Throws DatabaseError.
class ReducedRangeReader {
public:
    explicit ReducedRangeReader(SqliteConnection& connection);

    // One list of points for each field, in the order of `fields`.
    std::vector<std::vector<ReducedPoint>> Read(double from, double to,
                                                std::span<const RecordFields::Field* const> fields, int pixelColumns);

private:
    SqliteConnection& m_connection;
};
