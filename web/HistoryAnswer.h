#pragma once

#include "station/DownloadParams.h"
#include "web/ApiError.h"

#include <QByteArray>

#include <optional>
#include <variant>

class ReadOnlyHistory;
struct HistoryRequest;

struct HistoryBody {
    QByteArray contentType;
    QByteArray body;
};

// /api/history's answer: the stored rows, read through the pager page by
// page (refused above HistoryRequest::kMostRawRows), or, for a range with
// more rows than the points asked for, each column reduced on its own as
// the graph window reduces a line (ReducedRangeReader), in rows of their
// times with null where a column kept no point. Times are UTC, each row's
// by the offset stored with it. Throws DatabaseError.
//
// With shownUnits, the values are converted into the console's units as the
// graph window plots them (GraphPointValue); while those are not known (no
// live read yet), they stay in the units they are stored in.
//
// JSON: {"From", "To", "Fields": [...], "Units": [...], "Reduced": bool, "Rows": [[time, value...]...]},
// Units the label of each field's values ("" for a number without one);
// CSV: a "Time,<fields>" header line, then one line a row, empty for null.
std::variant<HistoryBody, ApiError> HistoryAnswer(ReadOnlyHistory& history, const HistoryRequest& request,
                                                  const std::optional<DownloadParams>& consoleUnits);
