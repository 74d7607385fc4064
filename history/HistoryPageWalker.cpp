#include "history/HistoryPageWalker.h"

#include "store/CRecordStore.h"

namespace {

// Pages are reported in batches so that the list is not woken for every one.
constexpr std::size_t kPagesPerReport = 32;

void Walk(const std::stop_token& stop, const QString& databasePath, MessageBoxes& boxes, HistoryRange range,
          int pageRows, const HistoryPageWalker::PagesFound& pagesFound)
{
    CRecordStore store(boxes);
    if (store.Open(databasePath) != 0)
        return;
    std::vector<RangeKey> found;
    std::optional<RangeKey> after;
    do {
        const auto page = store.ReadRangePage(range.from, range.to, after, pageRows);
        if (!page)
            break;
        after = page->next;
        if (after)
            found.push_back(*after);
        if (found.size() == kPagesPerReport || (!after && !found.empty())) {
            pagesFound(std::move(found));
            found.clear();
        }
    } while (after && !stop.stop_requested());
}

} // namespace

HistoryPageWalker::HistoryPageWalker(QString databasePath, MessageBoxes& boxes, HistoryRange range, int pageRows,
                                     PagesFound pagesFound)
    : m_thread([path = std::move(databasePath), &boxes, range, pageRows,
                pagesFound = std::move(pagesFound)](const std::stop_token& stop) {
        Walk(stop, path, boxes, range, pageRows, pagesFound);
    })
{
}

HistoryPageWalker::~HistoryPageWalker()
{
    m_thread.request_stop();
    m_thread.join();
}
