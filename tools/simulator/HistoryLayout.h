#pragma once

#include "tools/simulator/HistoryRecord.h"

#include <QDateTime>

#include <functional>

// A history memory laid out in one go: the pages from oldestPage to
// newestPage in ring order (wrapping past page 111 to page 1) hold records,
// every page but the newest full, and every other page is erased. Records
// follow each other at the interval without a gap, the first at firstRecordTime.
//
//   pages 1..3 in use:           oldestPage 1, newestPage 3
//   wrapped, newest page 5:      oldestPage 7, newestPage 5 (page 6 erased)
//   wrapped, page 1 erased:      oldestPage 2, newestPage 111
//   111 pages without a wrap:    oldestPage 1, newestPage 111 (no page erased)
struct HistoryLayout {
    int oldestPage = 1;
    int newestPage = 1;
    int recordsInNewestPage = 32;
    QDateTime firstRecordTime{};
    int intervalValue = 5;
    int intervalUnit = 0; // 0 minutes, 1 seconds
    // The record at a running index (0 = the oldest); plausible synthetic weather when not set.
    // A test makes its own here, e.g. a rain counter that drops at some index.
    std::function<HistoryRecord(int index)> makeRecord{};

    // The most a memory can hold: wrapped with page 1 erased, pages 2..111 full (3520 records).
    static HistoryLayout FullRing(const QDateTime& firstRecordTime);

    int PagesInUse() const;
    int RecordCount() const;

    // Synthetic weather: a daily swing of temperature, humidity and light, and rain that only grows.
    static HistoryRecord SyntheticRecord(int index);
};
