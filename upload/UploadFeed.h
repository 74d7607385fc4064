#pragma once

#include "upload/HourRainTracker.h"
#include "upload/LiveCoverage.h"
#include "upload/UploadClock.h"
#include "upload/UploadTarget.h"
#include "upload/UploadTimings.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

class UploadOutbox;
class UploadStore;
class RecordsTransaction;
struct StoredRecord;
struct UploadObservation;
struct WeatherRecord;

// Where the program's own data enters the outbox: the records each history
// download stores and the readings of each successful live cycle. Any thread
// may call it; it holds no connection of the callers'.
class UploadFeed : public QObject {
    Q_OBJECT

public:
    UploadFeed(QString databasePath, UploadTimings timings, UploadClock clock = &SystemUtcNow);
    ~UploadFeed() override;

    // The services that take observations (Autosend on, settings complete).
    void SetTargets(std::vector<UploadTarget> targets);
    std::vector<UploadTarget> Targets() const;

    // Queues the rows a download has just stored (rain sums filled) for the
    // services that take past observations, inside the download's open
    // transaction, so that the records and their queue entries are kept or
    // rolled back together. Records inside a stretch the
    // live readings covered are left out. Throws DatabaseError. The uploaders
    // see the entries once the caller has committed: call WakeUploaders then.
    void QueueStoredRecords(RecordsTransaction& transaction, std::span<const StoredRecord> rows);
    void WakeUploaders();

    // Queues the readings of a successful live cycle, for each service whose
    // live spacing has passed, in a small transaction of its own. False after
    // a database error (logged).
    bool QueueLive(const WeatherRecord& current);

Q_SIGNALS:
    // Observations for the target were committed to the outbox.
    void Queued(UploadTarget target);

private:
    std::vector<UploadTarget> DueLiveTargets(const QDateTime& now) const;
    // With the rain of the past day from the stored records and the console's total.
    bool WriteLive(std::span<const UploadTarget> targets, UploadObservation observation, float rainTotal);

    const QString m_databasePath;
    const UploadTimings m_timings;
    const UploadClock m_clock;

    mutable std::mutex m_mutex; // guards everything below
    std::vector<UploadTarget> m_targets;
    std::map<UploadTarget, QDateTime> m_lastLive;
    HourRainTracker m_hourRain;
    LiveCoverage m_coverage;
    std::unique_ptr<UploadStore> m_liveStore;
    std::unique_ptr<UploadOutbox> m_liveOutbox;
};
