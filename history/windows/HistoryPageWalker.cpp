#include "history/windows/HistoryPageWalker.h"

#include "store/CRecordStore.h"
#include "store/RecordFields.h"

namespace {

// Pages are reported in batches so that the list is not woken for every one.
constexpr std::size_t kPagesPerReport = 32;

void Walk(const std::stop_token& stop, const QString& databasePath, MessageBoxes& boxes, HistoryRange range,
          int pageRows, const HistoryPageWalker::PagesFound& pagesFound)
{
    CRecordStore store(boxes);
    if (store.Open(databasePath) != 0) {
        pagesFound({}, 0, true);
        return;
    }
    std::vector<RangeKey> found;
    std::optional<RangeKey> after;
    long long rows = 0;
    // Only the time is read: a page's start is all the walk is for.
    const QStringList timeOnly{RecordFields::NameText(RecordFields::Time)};
    do {
        const auto page = store.ReadRangePage(range.from, range.to, after, pageRows, timeOnly);
        if (!page)
            break;
        rows += static_cast<long long>(page->records.size());
        after = page->next;
        if (after)
            found.push_back(*after);
        if (found.size() == kPagesPerReport) {
            pagesFound(std::move(found), rows, false);
            found.clear();
        }
    } while (after && !stop.stop_requested());
    pagesFound(std::move(found), rows, true);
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
