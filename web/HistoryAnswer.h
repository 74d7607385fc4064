#pragma once

#include "web/ApiError.h"

#include <QByteArray>

#include <variant>

class RecordRangePager;
struct HistoryRequest;

struct HistoryBody {
    QByteArray contentType;
    QByteArray body;
};

// /api/history's answer, read through the pager page by page: the stored
// rows (refused above HistoryRequest::kMostRawRows), or, for a range with
// more rows than the points asked for, each column reduced on its own as
// the graph window reduces a line, in rows of their times with null where
// a column kept no point. Times are UTC. Throws DatabaseError.
//
// JSON: {"From", "To", "Fields": [...], "Reduced": bool, "Rows": [[time, value...]...]};
// CSV: a "Time,<fields>" header line, then one line a row, empty for null.
std::variant<HistoryBody, ApiError> HistoryAnswer(RecordRangePager& pager, const HistoryRequest& request);
