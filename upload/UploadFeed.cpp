#include "upload/UploadFeed.h"

#include "station/NoValue.h"
#include "station/OleDate.h"
#include "station/WeatherRecord.h"
#include "store/DatabaseError.h"
#include "store/DatabaseNames.h"
#include "store/RecordFields.h"
#include "store/RainSums.h"
#include "store/SqlText.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/SqliteTransaction.h"
#include "upload/ObservationFromRecord.h"
#include "upload/UploadDatabase.h"
#include "upload/UploadLog.h"
#include "upload/UploadObservation.h"
#include "upload/UploadOutbox.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

using SqlText::Quoted;
namespace Columns = RecordFields;

// The Records columns an upload reads, in the order ReadRecord takes them.
constexpr std::array<std::string_view, 14> kRecordColumns
    = {Columns::Time,          Columns::OutTemp, Columns::OutHumi, Columns::DewPoint, Columns::WindChill,
       Columns::WindDirection, Columns::Wind,    Columns::Gust,    Columns::RainDay,  Columns::RelPressure,
       Columns::Light,         Columns::UV,      Columns::InTemp,  Columns::InHumi};

std::string SelectRecordSql()
{
    std::string sql = "SELECT ";
    const char* separator = "";
    for (std::string_view column : kRecordColumns) {
        sql += separator + Quoted(column);
        separator = ", ";
    }
    return sql + " FROM " + Quoted(DatabaseNames::kRecords) + " WHERE rowid = ?1";
}

std::string HourRainSql()
{
    return "SELECT sum(" + Quoted(Columns::Rain) + ") FROM " + Quoted(DatabaseNames::kRecords) + " WHERE "
        + Quoted(Columns::Time) + " > ?1 AND " + Quoted(Columns::Time) + " <= ?2";
}

WeatherRecord ReadRecord(const SqliteStatement& row)
{
    WeatherRecord record;
    record.SetAllMissing();
    const auto single = [&](int column) { return static_cast<float>(row.Double(column)); };
    const auto whole = [&](int column) { return static_cast<std::int32_t>(row.Integer(column)); };
    record.Time = row.Double(0);
    record.OutTemp = single(1);
    record.OutHumi = whole(2);
    record.DewPoint = single(3);
    record.WindChill = single(4);
    record.WindDirection = whole(5);
    record.Wind = single(6);
    record.Gust = single(7);
    record.RainDay = single(8);
    record.RelPressure = single(9);
    record.Light = single(10);
    record.UV = single(11);
    record.InTemp = single(12);
    record.InHumi = whole(13);
    return record;
}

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

void UploadFeed::QueueStoredRecords(SqliteConnection& connection, std::span<const StoredRecordRef> rows)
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

    UploadDatabase::PrepareTables(connection);
    SqliteStatement select(connection, SelectRecordSql());
    SqliteStatement hourRain(connection, HourRainSql());
    std::vector<UploadObservation> observations;
    observations.reserve(rows.size());
    for (const StoredRecordRef& row : rows) {
        select.Bind(1, row.rowId);
        if (!select.Step()) {
            select.Reset();
            continue;
        }
        const WeatherRecord record = ReadRecord(select);
        select.Reset();
        // The records stamped in the hour up to this one; half a second of slack keeps
        // the record exactly an hour older out and this one in, whatever the rounding.
        hourRain.Bind(1, OleDate::AddSeconds(record.Time, -3599.5));
        hourRain.Bind(2, OleDate::AddSeconds(record.Time, 0.5));
        hourRain.Step();
        const std::optional<double> rainHour
            = hourRain.IsNull(0) ? std::nullopt : std::optional<double>(hourRain.Double(0));
        hourRain.Reset();
        const std::optional<UploadObservation> observation = HistoryObservation(record, rainHour);
        if (observation && !coverage.Covers(observation->utcSeconds))
            observations.push_back(*observation);
    }
    UploadOutbox outbox(connection);
    for (UploadTarget target : targets)
        outbox.Add(target, observations);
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
        if (!WriteLive(due, LiveObservation(current, now, rainHour)))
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

bool UploadFeed::WriteLive(std::span<const UploadTarget> targets, const UploadObservation& observation)
{
    try {
        if (!m_liveOutbox) {
            m_liveConnection = UploadDatabase::Open(m_databasePath);
            m_liveOutbox = std::make_unique<UploadOutbox>(*m_liveConnection);
        }
        SqliteTransaction unit(*m_liveConnection);
        for (UploadTarget target : targets)
            m_liveOutbox->Add(target, std::span(&observation, 1));
        unit.Commit();
        return true;
    } catch (const DatabaseError& error) {
        qCWarning(UploadLog).noquote() << "Live readings not queued:" << error.Text();
        return false;
    }
}
