#pragma once

#include "tools/simulator/ConsoleMemory.h"
#include "tools/simulator/HistoryLayout.h"
#include "tools/simulator/HistoryRecord.h"

#include <QDateTime>

#include <optional>

// The console's history memory: a ring of 111 pages of up to 32 records.
//   page table at 600 + p: records in page p minus 1, 0xFF for an erased page
//   page header at 704 + 8p: year - 2000, month, day, hour, minute, second of
//     the first record, interval value, interval unit (0 minutes, 1 seconds)
//   record r of page p at 1006 + 576p + 18r (page 1 starts at 1600, page 111 ends at 0xFFFF)
// The console keeps the page after the newest erased, so that the newest page
// can be told from the oldest once the ring has wrapped.
class HistoryRing {
public:
    static constexpr int kPages = 111;
    static constexpr int kRecordsPerPage = 32;
    static constexpr std::uint8_t kErased = 0xFF;

    static constexpr int PageTableAddress(int page) { return 600 + page; }
    static constexpr int PageHeaderAddress(int page) { return 704 + 8 * page; }
    static constexpr int RecordAddress(int page, int position) { return 1006 + 576 * page + 18 * position; }
    static constexpr int NextPage(int page) { return page % kPages + 1; }

    explicit HistoryRing(ConsoleMemory& memory);

    // Records one reading taken at `when` as the console does at each
    // interval: into the newest page, or into a new page when that one is
    // full, was recorded at another interval than the one now set, or when
    // `when` is not one interval after its newest record (the clock was set).
    void Append(const HistoryRecord& record, const QDateTime& when);

    // What the console does on "clear history": every page erased.
    void Erase();

    bool InUse(int page) const;
    int RecordCount(int page) const;
    // The page written last: the page in use followed by an erased one; 0 for empty memory.
    int NewestPage() const;
    // When the newest record was taken; empty for empty memory or an unusable page header.
    std::optional<QDateTime> NewestRecordTime() const;

    // Direct access for laying out unusual memories.
    void LayOut(const HistoryLayout& layout);
    void WritePageHeader(int page, const QDateTime& firstRecord, int intervalValue, int intervalUnit);
    void SetPageInterval(int page, int intervalValue, int intervalUnit);
    void SetRecordCount(int page, int count); // 0 erases the page
    void WriteRecord(int page, int position, const HistoryRecord& record);

private:
    void StartPage(int page, const QDateTime& firstRecord);
    // Whether a record at `when` is the next one of the newest page: one
    // interval after its newest record. A clock that was set (or went back
    // an hour) starts a new page, whose header carries the new time.
    bool FollowsNewest(const QDateTime& when) const;

    ConsoleMemory& m_memory;
};
