#pragma once

#include "store/RecordFields.h"
#include "web/ApiError.h"

#include <QDateTime>
#include <QUrlQuery>

#include <variant>
#include <vector>

// What /api/history is asked: a time range (from < Time <= to, local
// date-times as the database keeps them), the columns, and either the
// stored rows or at most `points` points per column, reduced as the graph
// window reduces a line.
struct HistoryRequest {
    // More raw rows than this are refused: ask for points, or a shorter range.
    static constexpr long long kMostRawRows = 100000;
    static constexpr int kMostPoints = 20000;
    // A reduced column keeps up to four points of each pixel column it spans.
    static constexpr int kFewestPoints = 4;

    double from = 0.0;
    double to = 0.0;
    std::vector<const RecordFields::Field*> fields;
    int points = 0; // 0: the stored rows
    bool csv = false;
    // The values as the window shows them, in the console's units, rather
    // than in the base units they are stored in.
    bool shownUnits = false;

    // from and to are ISO 8601 date-times (with "Z" or an offset, else local
    // time); without them the last day up to `now`; units=base (the default)
    // or shown. Every parameter is checked; an unknown one is an error too.
    static std::variant<HistoryRequest, ApiError> Parse(const QUrlQuery& query, const QDateTime& now);

    // The columns /api/history offers: the stored readings.
    static std::vector<const RecordFields::Field*> Readings();
};
