#pragma once

#include <array>
#include <cstdint>

// Working state of the history download, kept in the station data so that the
// status bar can show its progress.
struct HistoryDownloadState {
    static constexpr int kPages = 111;

    std::int32_t PageCount = 0;
    std::array<std::int32_t, kPages + 1> PageRecordCount{}; // index 1..111
    std::int32_t CurrentPage = 0;
    std::int32_t CurrentRecord = 0;
    std::int32_t NextAddress = 0;
    std::int32_t CurrentInterval = 0;
    std::int32_t Downloading = 0;
    std::int32_t FetchedCount = 0;
    std::int32_t RainDoneCount = 0;
    std::uint8_t CheckPending = 1; // until the first successful download of this run
};
