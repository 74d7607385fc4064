#pragma once

#include "history/DeferredMessageBoxes.h"
#include "history/HistoryRange.h"
#include "store/RecordPage.h"

#include <QString>

#include <functional>
#include <thread>
#include <vector>

// Walks the records of a range once, on a thread of its own, and reports
// where each page of rows begins, so that the list can later read any page
// straight from its start. Stops early when destroyed.
class HistoryPageWalker {
public:
    // Called on the walker's thread with the start keys of the next pages
    // found (page 1 onwards; page 0 starts with the range) and the rows
    // walked so far, the range's count on the final call; `last` on the
    // final call, also when reading failed.
    using PagesFound = std::function<void(std::vector<RangeKey> pageStarts, long long rowsWalked, bool last)>;

    HistoryPageWalker(QString databasePath, HistoryRange range, int pageRows, PagesFound pagesFound);
    ~HistoryPageWalker();
    HistoryPageWalker(const HistoryPageWalker&) = delete;
    HistoryPageWalker& operator=(const HistoryPageWalker&) = delete;

    // After the last call: shows what went wrong on the walk, if anything. The
    // walk's thread never waits for a box, so the list can stop it at any time.
    void ShowKeptBoxes(MessageBoxes& boxes) { m_boxes.ShowKept(boxes); }

private:
    DeferredMessageBoxes m_boxes;
    std::jthread m_thread;
};
