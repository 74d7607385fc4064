#pragma once

#include "store/OutboxWriter.h"
#include "store/UploadStore.h"
#include "upload/UploadAcceptanceLog.h"
#include "store/UploadObservation.h"
#include "upload/UploadStatusStore.h"
#include "upload/UploadTarget.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// The observations waiting for each service, in the history database. An
// observation is written here in the same transaction that stores it and
// leaves only when its service accepted it (or a newer one replaced it for a
// service that takes the newest only). An acceptance is first noted in the
// service's acceptance log; the accepted rows leave together when the
// service's uploader next reads the outbox, and meanwhile no longer count as
// waiting. Bounded: a service keeps at most kKeptDays of observations before
// its newest; older ones are dropped and counted. Every operation throws
// DatabaseError.
class UploadOutbox {
public:
    static constexpr qint64 kKeptDays = OutboxWriter::kKeptDays;

    // The number the tables keep the target by.
    static int ServiceKey(UploadTarget target);
    // Warns of observations the bound dropped.
    static void LogDropped(UploadTarget target, long long dropped);

    explicit UploadOutbox(UploadStore& store);
    ~UploadOutbox();
    UploadOutbox(const UploadOutbox&) = delete;
    UploadOutbox& operator=(const UploadOutbox&) = delete;

    // Adds the observations for the target as one unit: inside the caller's
    // open transaction (a savepoint of it), else in a transaction of its own.
    void Add(UploadTarget target, std::span<const UploadObservation> observations);

    // Up to `limit` of the oldest waiting observations of the target (by
    // time, then by arrival), oldest first. The accepted ones leave first.
    std::vector<OutboxEntry> Oldest(UploadTarget target, int limit);
    // The newest waiting observation; the accepted ones leave first, the
    // older ones of the target are removed and counted as superseded.
    std::optional<OutboxEntry> TakeNewest(UploadTarget target);
    // The newest waiting observation, the others left waiting; the accepted ones leave first.
    std::optional<OutboxEntry> Newest(UploadTarget target);
    // Drops the target's observations taken before `oldestSent`, counting them
    // in the status as older than a backlog of `backlog` (0: too old by the
    // clock); logs how many.
    void DropOlderThan(UploadTarget target, qint64 oldestSent, std::chrono::hours backlog);
    // The service accepted the entry. Only the target's uploader calls this,
    // Oldest and TakeNewest: it alone writes the target's acceptance log.
    // (The status notes successes separately, see Uploader.)
    void Accept(UploadTarget target, const OutboxEntry& entry);

    // The observations waiting for the target, the accepted ones not counted.
    long long Count(UploadTarget target);

    // The service's status with the number of observations waiting.
    UploadStatus StatusOf(UploadTarget target);
    UploadStatusStore& Status() { return m_status; }

private:
    // Removes the rows the acceptance log names, then empties the log.
    void Settle(UploadTarget target);
    UploadAcceptanceLog& LogOf(UploadTarget target);

    UploadStore& m_store;
    UploadStatusStore m_status;
    std::map<UploadTarget, std::unique_ptr<UploadAcceptanceLog>> m_logs;
};
