#pragma once

#include "station/WeatherRecord.h"

#include <QDateTime>

#include <cstdint>
#include <span>

struct StationData;
class RecordsTransaction;

// One record a download has just stored, as the database holds it (its rain
// sums filled).
struct StoredRecord {
    std::int64_t rowId = 0;
    WeatherRecord record;
};

// Something that takes the station's readings: an upload service, the MQTT
// publisher, the web page, the shared archive. The window, skyrill-cli and
// skyrilld each fill one ReadingSinks with theirs.
class ReadingSink {
public:
    virtual ~ReadingSink() = default;

    // After each live read that succeeded, on the polling worker's thread and
    // outside every lock. It must never block that thread: a sink that cannot
    // keep up queues or drops (and counts what it dropped).
    virtual void OnLiveRead(const StationData& station, const QDateTime& readAtUtc) = 0;

    // Inside the download's transaction, before the commit, with the rows it
    // stored: what a sink writes through the transaction is committed or rolled
    // back with the records. An exception fails the download (nothing of it is
    // stored, the next download fetches the same records again).
    virtual void OnRecordsStored(RecordsTransaction& transaction, std::span<const StoredRecord> rows)
    {
        static_cast<void>(transaction);
        static_cast<void>(rows);
    }

    // Once those rows are committed, on the download's thread. Never blocks.
    virtual void OnRecordsCommitted(std::span<const StoredRecord> rows) { static_cast<void>(rows); }
};
