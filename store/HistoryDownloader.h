#pragma once

#include "station/HistoryDownloadState.h"
#include "store/DownloadResult.h"
#include "store/SyncReport.h"

#include <QString>

#include <chrono>
#include <functional>
#include <span>
#include <stop_token>

class HistoryConsole;
class ReadingSinks;
struct StationData;

struct HistoryDownloadOptions {
    // Main.ini, where the first successful download of a run writes [Check] Check=0; empty: nowhere.
    QString settingsPath;
    // How long a failed block read waits before its one retry.
    std::chrono::milliseconds retryWait{1000};
    // Who gets the rows a download stores (when there are any): inside its
    // transaction after the rain sums, and after the commit. An exception of
    // a sink fails the download: nothing of it is stored. Not owned; none: nobody.
    const ReadingSinks* sinks = nullptr;
};

// Called after each record read from the console, after each record whose
// rain sums are stored, and once at the end.
using HistoryProgress = std::function<void(const HistoryDownloadState&)>;

// Copies every record of the console's history memory that lies after the
// stored position into the database of block.Store: each record gets its
// time and the rain since the record before, then all new records, the new
// position and the rain sums of the new records are stored in one
// transaction. A call that stops early (console silent, database error, no
// database) stores nothing and leaves block.Params as it found them, so the
// next call reads the same records again.
//
// The position is trusted only while the console's record there has the time
// it had when it was stored. Otherwise the ring is another one (memory
// cleared and refilled, a new console memory, more than a whole ring written
// since): every record is read, the ones the database holds already are left
// out, those at a stored time and offset with other readings are set aside
// (SetAsideRecords), and the first record's rain is the difference to the
// stored counter only when that is possible rain (see the sync report).
// Each record gets the UTC offset of its local time (LocalTimeOffsets).
class HistoryDownloader {
public:
    explicit HistoryDownloader(HistoryConsole& console, HistoryDownloadOptions options = {});

    // A stop request is looked at before each console read and before storing.
    [[nodiscard]] DownloadResult DownloadHistory(StationData& block, const HistoryProgress& progress = {},
                                                 const std::stop_token& stop = {});
    // What the last completed download did; empty counts after any other end.
    const SyncReport& LastReport() const { return m_report; }
    // Why the last download failed where no message box has said it (the
    // temporary file of the records); empty when it did not or a box did.
    const QString& LastFailure() const { return m_failure; }

private:
    HistoryConsole& m_console;
    HistoryDownloadOptions m_options;
    SyncReport m_report;
    QString m_failure;
};
