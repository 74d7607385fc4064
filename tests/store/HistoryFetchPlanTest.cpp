#include "store/HistoryFetchPlan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

void PrintTo(const FetchPass& pass, std::ostream* out)
{
    *out << (pass.olderTail ? "tail" : "newer") << " (" << pass.firstPage << "," << pass.firstRecord << ")..page "
         << pass.lastPage;
}

namespace {

using namespace HistoryMemory;
using Header = std::array<std::uint8_t, kMemoryHeaderEnd>;

// A page table: the given pages in use with the given record counts, all others erased.
Header Table(std::vector<std::pair<int, int>> pagesInUse)
{
    Header header{};
    for (int page = 1; page <= kPages; ++page)
        header[static_cast<std::size_t>(PageTableAddress(page))] = kErasedPage;
    for (const auto& [page, records] : pagesInUse)
        header[static_cast<std::size_t>(PageTableAddress(page))] = static_cast<std::uint8_t>(records - 1);
    return header;
}

// Pages first..last (ring order, wrapping) full, the newest holding `newestRecords`.
Header Ring(int first, int last, int newestRecords)
{
    std::vector<std::pair<int, int>> pages;
    for (int page = first;; page = page % kPages + 1) {
        pages.emplace_back(page, page == last ? newestRecords : kRecordsPerPage);
        if (page == last)
            break;
    }
    return Table(pages);
}

struct PlanCase {
    const char* name;
    Header header;
    int storedPage, storedRecord;
    std::vector<FetchPass> passes;
    int newestPage, newestRecord;
};

void PrintTo(const PlanCase& planCase, std::ostream* out)
{
    *out << planCase.name;
}

class PlanTest : public ::testing::TestWithParam<PlanCase> { };

} // namespace

TEST_P(PlanTest, FetchesEveryRecordAfterTheStoredPositionOnceInRingOrder)
{
    const PlanCase& c = GetParam();
    const HistoryFetchPlan plan = PlanHistoryFetch(c.header, c.storedPage, c.storedRecord);
    EXPECT_THAT(plan.passes, ::testing::ElementsAreArray(c.passes));
    EXPECT_EQ(plan.NewestPage(), c.newestPage);
    EXPECT_EQ(plan.NewestRecord(), c.newestRecord);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PlanTest,
    ::testing::Values(
        PlanCase{"FirstDownloadUnwrapped", Ring(1, 3, 10), 0, 0, {{1, 1, 3, false}}, 3, 10},
        PlanCase{"AfterStoredPosition", Ring(1, 3, 10), 2, 32, {{3, 1, 3, false}}, 3, 10},
        PlanCase{"NothingNew", Ring(1, 3, 10), 3, 10, {}, 3, 10},
        PlanCase{"MemoryClearedSince", Ring(1, 2, 5), 3, 4, {{1, 1, 2, false}}, 2, 5},
        PlanCase{"ClearedWithinTheNewestPage", Ring(1, 2, 5), 2, 9, {{1, 1, 2, false}}, 2, 5},
        PlanCase{"EmptyMemory", Table({}), 0, 0, {{1, 1, 1, false}}, 1, 0},
        PlanCase{"WrappedPageOneErasedFirstDownload", Ring(2, 111, 32), 0, 0, {{2, 1, 111, true}}, 111, 32},
        PlanCase{"WrappedPageOneErasedAfterPosition", Ring(2, 111, 20), 100, 3, {{100, 4, 111, false}}, 111, 20},
        PlanCase{"WrappedPositionInTheOlderTail", Ring(7, 5, 12), 50, 7, {{50, 8, 111, true}, {1, 1, 5, false}}, 5, 12},
        PlanCase{"WrappedFirstDownload", Ring(7, 5, 12), 0, 0, {{7, 1, 111, true}, {1, 1, 5, false}}, 5, 12},
        PlanCase{"WrappedPositionInTheNewerPart", Ring(7, 5, 12), 3, 32, {{4, 1, 5, false}}, 5, 12},
        // The console erased the page of the stored position: go on with the oldest record after it.
        PlanCase{"StoredPageErasedSince", Ring(8, 6, 1), 7, 30, {{8, 1, 111, true}, {1, 1, 6, false}}, 6, 1},
        // Positions the ring cannot hold otherwise: every record is fetched once.
        PlanCase{"HundredTenPagesNoWrap", Ring(1, 110, 32), 0, 0, {{1, 1, 110, false}}, 110, 32},
        PlanCase{"AllPagesNoWrap", Ring(1, 111, 7), 0, 0, {{1, 1, 111, false}}, 111, 7},
        PlanCase{"AllPagesNoWrapCleared", Ring(1, 111, 7), 111, 9, {{1, 1, 111, false}}, 111, 7},
        PlanCase{"TailThenSingleRecordOfPageOne", Ring(3, 1, 1), 0, 0, {{3, 1, 111, true}, {1, 1, 1, false}}, 1, 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PlanTest, CountsOfPagesComeFromTheTable)
{
    Header header = Ring(1, 4, 3);
    header[static_cast<std::size_t>(PageTableAddress(2))] = 40; // not a count the console writes
    const HistoryFetchPlan plan = PlanHistoryFetch(header, 0, 0);
    EXPECT_EQ(plan.pageCount, 4);
    EXPECT_EQ(plan.recordCount[1], 32);
    EXPECT_EQ(plan.recordCount[2], 1);
    EXPECT_EQ(plan.recordCount[4], 3);
    EXPECT_EQ(plan.recordCount[5], 0);
    EXPECT_FALSE(plan.emptyMemory);
    EXPECT_TRUE(PlanHistoryFetch(Table({}), 0, 0).emptyMemory);
}
