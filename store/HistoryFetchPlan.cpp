#include "store/HistoryFetchPlan.h"

#include "station/Decoders.h"
#include "station/OleDate.h"

#include <algorithm>

namespace {

using namespace HistoryMemory;

std::uint8_t TableByte(std::span<const std::uint8_t, kMemoryHeaderEnd> header, int page)
{
    return header[static_cast<std::size_t>(PageTableAddress(page))];
}

// The table keeps records in use minus one; an impossible count reads as 1, an erased page as 0.
int RecordsOf(std::uint8_t tableByte)
{
    if (tableByte == kErasedPage)
        return 0;
    return tableByte + 1 > kRecordsPerPage ? 1 : tableByte + 1;
}

} // namespace

HistoryFetchPlan PlanHistoryFetch(std::span<const std::uint8_t, kMemoryHeaderEnd> header, int storedPage,
                                  int storedRecord)
{
    HistoryFetchPlan plan;
    auto count = [&](int page) -> int& { return plan.recordCount[static_cast<std::size_t>(page)]; };
    auto erased = [&](int page) { return TableByte(header, page) == kErasedPage; };

    for (int page = 1; page <= kPages && !erased(page); ++page) {
        plan.pageCount = page;
        count(page) = RecordsOf(TableByte(header, page));
    }
    // Page 1 erased after page 111 was filled: the newest page is 111, the oldest 2.
    const bool erasedFirstPage = erased(1) && !erased(2);
    if (erased(1) && erased(2)) {
        plan.emptyMemory = true;
    } else if (erasedFirstPage) {
        plan.pageCount = kPages;
        for (int page = 2; page <= kPages; ++page)
            count(page) = RecordsOf(TableByte(header, page));
    }

    const int newest = plan.pageCount;
    const bool stored = storedPage != 0 && storedRecord != 0;
    const bool beyondNewest = stored && (storedPage > newest || (storedPage == newest && storedRecord > count(newest)));
    const bool startOver = !stored || beyondNewest;
    // Memory that filled pages 110 or 111 without wrapping has no page after its newest.
    bool unwrapped = !erasedFirstPage;
    for (int page = newest + 1; page <= newest + 2 && page <= kPages; ++page)
        unwrapped = unwrapped && erased(page);

    // A pass starts at the first record there is after the given position.
    auto addPass = [&](int page, int record, int lastPage, bool olderTail) {
        while (page < lastPage && record > count(page)) {
            ++page;
            record = 1;
        }
        plan.passes.push_back({page, record, lastPage, olderTail});
    };
    const bool nothingNew = storedPage == newest && storedRecord == count(newest);

    if (unwrapped) {
        if (startOver)
            addPass(1, 1, newest, false);
        else if (!nothingNew)
            addPass(storedPage, storedRecord + 1, newest, false);
    } else if (erasedFirstPage && startOver) {
        addPass(2, 1, kPages, true);
    } else if (startOver) {
        // In wrapped memory a stored page after the newest lies in the older tail.
        const bool inOlderTail = stored && storedPage > newest;
        for (int page = newest + 2; page <= kPages; ++page)
            count(page) = RecordsOf(TableByte(header, page));
        if (!inOlderTail)
            addPass(newest + 2, 1, kPages, true);
        else
            addPass(std::max(storedPage, newest + 2), storedPage > newest + 1 ? storedRecord + 1 : 1, kPages, true);
        addPass(1, 1, newest, false);
    } else if (!nothingNew) {
        addPass(storedPage, storedRecord + 1, newest, false);
    }
    return plan;
}

std::optional<double> ConsoleRecordTime(std::span<const std::uint8_t, kMemoryHeaderEnd> header, int page, int record)
{
    if (page < 1 || page > kPages || record < 1 || record > RecordsOf(TableByte(header, page)))
        return std::nullopt;
    const auto pageHeader = header.subspan(static_cast<std::size_t>(PageHeaderAddress(page))).first<8>();
    const std::int32_t interval = IntervalFromCode(pageHeader[6], pageHeader[7]);
    const double base = HistoryStampToDateTime(pageHeader.first<6>());
    if (interval == kInvalidInterval || base == 0.0)
        return std::nullopt;
    return OleDate::AddSeconds(base, static_cast<double>(record - 1) * interval);
}
