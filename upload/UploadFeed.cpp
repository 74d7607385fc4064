#include "upload/UploadFeed.h"

#include "station/NoValue.h"
#include "station/OleDate.h"
#include "station/WeatherRecord.h"
#include "store/DatabaseError.h"
#include "store/ReadingSink.h"
#include "store/RecordsTransaction.h"
#include "upload/ObservationFromRecord.h"
#include "upload/PastDayRain.h"
#include "store/UploadStore.h"
#include "upload/UploadLog.h"
#include "store/UploadObservation.h"
#include "upload/UploadOutbox.h"

#include <algorithm>

namespace {

// Live readings at most this far apart (beyond the live spacing) count as
// one uninterrupted stretch: one failed live cycle does not open a gap.
qint64 CoverageGapSeconds(const UploadTimings& timings)
{
    std::chrono::milliseconds spacing{0};
    for (const auto& [target, service] : timings.services) {
        if (SendsBacklog(target))
            spacing = std::max(spacing, service.liveSpacing);
    }
    return 2 * std::chrono::duration_cast<std::chrono::seconds>(spacing).count() + 60;
}

} // namespace

UploadFeed::UploadFeed(QString databasePath, UploadTimings timings, UploadClock clock)
    : m_databasePath(std::move(databasePath))
    , m_timings(timings)
    , m_clock(std::move(clock))
    , m_coverage(CoverageGapSeconds(timings))
{
}

UploadFeed::~UploadFeed() = default;

void UploadFeed::SetTargets(std::vector<UploadTarget> targets)
{
    const std::lock_guard lock(m_mutex);
    m_targets = std::move(targets);
}

std::vector<UploadTarget> UploadFeed::Targets() const
{
    const std::lock_guard lock(m_mutex);
    return m_targets;
}

void UploadFeed::QueueStoredRecords(RecordsTransaction& transaction, std::span<const StoredRecord> rows)
{
    std::vector<UploadTarget> targets;
    LiveCoverage coverage(0);
    {
        const std::lock_guard lock(m_mutex);
        std::copy_if(m_targets.begin(), m_targets.end(), std::back_inserter(targets), &SendsBacklog);
        coverage = m_coverage;
    }
    if (targets.empty() || rows.empty())
        return;

    std::vector<UploadObservation> observations;
    observations.reserve(rows.size());
    for (const StoredRecord& row : rows) {
        const WeatherRecord& record = row.record;
        // The records stamped in the hour up to this one; half a second of slack keeps
        // the record exactly an hour older out and this one in, whatever the rounding.
        const std::optional<double> rainHour
            = transaction.RainBetween(OleDate::AddSeconds(record.Time, -3599.5), OleDate::AddSeconds(record.Time, 0.5));
        const std::optional<UploadObservation> observation = HistoryObservation(record, rainHour);
        if (observation && !coverage.Covers(observation->utcSeconds))
            observations.push_back(*observation);
    }
    for (UploadTarget target : targets)
        UploadOutbox::LogDropped(target, transaction.Enqueue(UploadOutbox::ServiceKey(target), observations));
}

void UploadFeed::WakeUploaders()
{
    for (UploadTarget target : Targets()) {
        if (SendsBacklog(target))
            Q_EMIT Queued(target);
    }
}

std::vector<UploadTarget> UploadFeed::DueLiveTargets(const QDateTime& now) const
{
    std::vector<UploadTarget> due;
    for (UploadTarget target : m_targets) {
        const auto last = m_lastLive.find(target);
        if (last == m_lastLive.end() || last->second.msecsTo(now) >= m_timings.For(target).liveSpacing.count())
            due.push_back(target);
    }
    return due;
}

bool UploadFeed::QueueLive(const WeatherRecord& current)
{
    std::vector<UploadTarget> due;
    {
        const std::lock_guard lock(m_mutex);
        const QDateTime now = m_clock();
        std::optional<double> rainHour;
        if (!IsNoValue(current.RainTotals))
            rainHour = m_hourRain.Add(now.toSecsSinceEpoch(), current.RainTotals);
        due = DueLiveTargets(now);
        if (due.empty())
            return true;
        if (!WriteLive(due, LiveObservation(current, now, rainHour), current.RainTotals))
            return false;
        for (UploadTarget target : due)
            m_lastLive[target] = now;
        if (std::any_of(due.begin(), due.end(), &SendsBacklog))
            m_coverage.Add(now.toSecsSinceEpoch());
    }
    for (UploadTarget target : due)
        Q_EMIT Queued(target);
    return true;
}

bool UploadFeed::WriteLive(std::span<const UploadTarget> targets, UploadObservation observation, float rainTotal)
{
    try {
        if (!m_liveOutbox) {
            m_liveStore = UploadStore::Open(m_databasePath);
            m_liveOutbox = std::make_unique<UploadOutbox>(*m_liveStore);
        }
        if (!IsNoValue(rainTotal) && std::any_of(targets.begin(), targets.end(), &SendsPastDayRain)) {
            const qint64 now = observation.utcSeconds;
            observation.rain24Hours
                = PastDayRain(m_liveStore->RecordRainSince(now - kPastDaySeconds), now, static_cast<double>(rainTotal));
        }
        m_liveStore->InTransaction([&] {
            for (UploadTarget target : targets)
                m_liveOutbox->Add(target, std::span(&observation, 1));
        });
        return true;
    } catch (const DatabaseError& error) {
        qCWarning(UploadLog).noquote() << "Live readings not queued:" << error.Text();
        return false;
    }
}
