#pragma once

#include "history/HistoryRange.h"

#include <QString>

#include <cstddef>

// The history database the history benchmarks share: 500,000 records, one
// a minute, kept in the benchmark folder across runs.
namespace HistoryBenchData {

inline constexpr int kRecords = 500000;

QString DataDirectory();
// Builds the database on first use.
QString DatabasePath();
// The range holding the first `records` records.
HistoryRange FirstRecords(int records = kRecords);

} // namespace HistoryBenchData
