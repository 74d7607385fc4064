#include "history/windows/HistoryPageWalker.h"

#include "store/CRecordStore.h"

namespace {

// Pages are reported in batches so that the list is not woken for every one.
constexpr std::size_t kPagesPerReport = 32;

void Walk(const std::stop_token& stop, const QString& databasePath, MessageBoxes& boxes, HistoryRange range,
          int pageRows, const HistoryPageWalker::PagesFound& pagesFound)
{
    CRecordStore store(boxes);
    if (store.Open(databasePath) != 0) {
        pagesFound({}, true);
        return;
    }
    std::vector<RangeKey> found;
    std::optional<RangeKey> after;
    do {
        const auto page = store.ReadRangePage(range.from, range.to, after, pageRows);
        if (!page)
            break;
        after = page->next;
        if (after)
            found.push_back(*after);
        if (found.size() == kPagesPerReport) {
            pagesFound(std::move(found), false);
            found.clear();
        }
    } while (after && !stop.stop_requested());
    pagesFound(std::move(found), true);
}

} // namespace

HistoryPageWalker::HistoryPageWalker(QString databasePath, HistoryRange range, int pageRows, PagesFound pagesFound)
    : m_thread([this, path = std::move(databasePath), range, pageRows, pagesFound = std::move(pagesFound)](
                   const std::stop_token& stop) { Walk(stop, path, m_boxes, range, pageRows, pagesFound); })
{
}

HistoryPageWalker::~HistoryPageWalker()
{
    m_thread.request_stop();
    m_thread.join();
}
