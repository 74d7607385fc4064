#pragma once

#include <cstddef>
#include <cstdint>

// The console's history memory: a ring of 111 pages of up to 32 records of
// 18 bytes, with a page table (records in use per page) and a header per
// page (time of its first record, recording interval).
namespace HistoryMemory {

inline constexpr int kPages = 111;
inline constexpr int kRecordsPerPage = 32;
inline constexpr int kRecordSize = 18;
inline constexpr int kRecordsPerBlock = 8;
inline constexpr std::uint8_t kErasedPage = 0xFF;

constexpr int PageTableAddress(int page)
{
    return 600 + page;
}
constexpr int PageHeaderAddress(int page)
{
    return 704 + 8 * page;
}
// Records of a page follow one another, and pages follow one another.
constexpr int RecordAddress(int page, int record)
{
    return 1006 + 576 * page + kRecordSize * record;
}

static_assert(RecordAddress(1, 1) == 1600);
static_assert(RecordAddress(kPages, kRecordsPerPage) + kRecordSize == 65536);

} // namespace HistoryMemory
