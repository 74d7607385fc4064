#pragma once

#include "link/ConsoleReader.h"
#include "store/HistoryMemory.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// A run of records in ring order: from (firstPage, firstRecord) to the last
// record of lastPage.
struct FetchPass {
    int firstPage = 1;
    int firstRecord = 1;
    int lastPage = 1;
    bool olderTail = false; // the pages after the erased page, older than page 1

    bool operator==(const FetchPass&) const = default;
};

// Which records of the console's ring are newer than the stored position,
// worked out from the page table alone.
//
// Unwrapped memory holds pages 1..P; wrapped memory holds, oldest first,
// pages P+2..111 (the older tail), then 1..P, with the erased page P+1
// between newest and oldest. A position beyond the newest record means the
// memory was cleared since, and everything is new.
struct HistoryFetchPlan {
    int pageCount = 1;                                        // newest page in use
    std::array<int, HistoryMemory::kPages + 1> recordCount{}; // records per page to fetch from, index 1..111
    std::vector<FetchPass> passes;                            // in ring order
    bool emptyMemory = false;

    // The position of the newest record, stored once the records are.
    int NewestPage() const { return pageCount; }
    int NewestRecord() const { return recordCount[static_cast<std::size_t>(pageCount)]; }
};

// storedPage/storedRecord: the newest record already stored (0, 0 = none).
HistoryFetchPlan PlanHistoryFetch(std::span<const std::uint8_t, kMemoryHeaderEnd> header, int storedPage,
                                  int storedRecord);

// The console's time of the record at (page, record), from the page's header;
// empty when the page table holds no such record or the header is unusable.
std::optional<double> ConsoleRecordTime(std::span<const std::uint8_t, kMemoryHeaderEnd> header, int page, int record);
