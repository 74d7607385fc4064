#pragma once

#include "history/HistoryRange.h"
#include "store/RecordPage.h"

#include <QString>

#include <functional>
#include <thread>
#include <vector>

class MessageBoxes;

// Walks the records of a range once, on a thread of its own, and reports
// where each page of rows begins, so that the list can later read any page
// straight from its start. Stops early when destroyed.
class HistoryPageWalker {
public:
    // Called on the walker's thread with the start keys of the next pages
    // found (page 1 onwards; page 0 starts with the range).
    using PagesFound = std::function<void(std::vector<RangeKey> pageStarts)>;

    HistoryPageWalker(QString databasePath, MessageBoxes& boxes, HistoryRange range, int pageRows,
                      PagesFound pagesFound);
    ~HistoryPageWalker();
    HistoryPageWalker(const HistoryPageWalker&) = delete;
    HistoryPageWalker& operator=(const HistoryPageWalker&) = delete;

private:
    std::jthread m_thread;
};
