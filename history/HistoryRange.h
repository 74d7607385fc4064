#pragma once

#include <QDate>
#include <QTime>

// A searched time range as date-time serials: records after `from`, up to
// and including `to`.
struct HistoryRange {
    double from = 0.0;
    double to = 0.0;

    // The start from a date and a time of day, the end likewise, seconds as they are.
    static HistoryRange FromPickers(QDate startDate, QTime startTime, QDate endDate, QTime endTime);

    // An end before the start is an error; an end equal to it is an empty range.
    bool EndsBeforeStart() const { return to < from; }
};
