#include "store/HistoryDownloader.h"

#include "settings/MainIni.h"
#include "settings/PrivateProfile.h"
#include "link/StoppableSleep.h"
#include "station/Decoders.h"
#include "station/NoValue.h"
#include "station/OleDate.h"
#include "station/StationData.h"
#include "store/CRecordStore.h"
#include "store/DatabaseNames.h"
#include "store/HistoryConsole.h"
#include "store/HistoryFetchPlan.h"
#include "store/HistoryMemory.h"
#include "store/HistoryRecordDecoder.h"
#include "store/LocalTimeOffsets.h"
#include "store/ReadingSinks.h"
#include "store/RecordTimeChecks.h"
#include "store/RecordSpool.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <exception>
#include <optional>
#include <set>
#include <vector>

namespace {

using namespace HistoryMemory;

// Rain above this between two records of the older tail is taken for a
// counter that jumped, not for rain.
constexpr double kOlderTailRainLimit = 500.0;

constexpr int kMemoryEnd = 0x10000;

// Fetches from a position another download moved before this one could store.
constexpr int kFetchRounds = 3;

// The most rain a counter difference across a changed ring may stand for.
constexpr double kMostRainPerHour = 300.0;

// What the first record fetched takes its rain from.
struct RainStart {
    // The stored counter belongs to the record before the first one fetched.
    bool counterKnown = true;
    // In a changed ring: the time of the newest stored record, whose counter
    // is the stored one. The first record takes the difference when it is a
    // rain that could have fallen in between.
    std::optional<double> storedCounterTime;
};

// Rain of the first record after a changed ring; nothing when the counter
// cannot be this console's since the stored one.
std::optional<double> RainAcrossChangedRing(double rain, double storedCounterTime, double recordTime)
{
    const double hours = (recordTime - storedCounterTime) * 24.0;
    if (rain < 0.0 || hours <= 0.0 || rain > kMostRainPerHour * hours)
        return std::nullopt;
    return rain;
}

// One call: walks the planned passes, decoding records into the spool.
class DownloadRun {
public:
    DownloadRun(HistoryConsole& console, const HistoryDownloadOptions& options, StationData& block,
                const HistoryProgress& progress, const std::stop_token& stop,
                const std::array<std::uint8_t, kMemoryHeaderEnd>& header)
        : m_console(console)
        , m_options(options)
        , m_block(block)
        , m_progress(progress)
        , m_stop(stop)
        , m_header(header)
    {
    }

    // False when the console stopped answering, a page header was unusable or the spool failed.
    bool Fetch(const HistoryFetchPlan& plan, const RainStart& rainStart, RecordSpool& spool)
    {
        m_rainStart = rainStart;
        for (const FetchPass& pass : plan.passes) {
            if (!WalkPass(plan, pass, spool))
                return false;
        }
        return true;
    }

    // Continues the offsets from the record stored last.
    void ContinueOffsetsFrom(double localTime, ZoneReading reading) { m_offsets.Seed(localTime, reading); }

    // The time of the first record fetched when its rain is unknown.
    std::optional<double> RainUnknownBefore() const { return m_rainUnknownBefore; }

    void Report() const
    {
        if (m_progress)
            m_progress(m_block.Download);
    }

private:
    std::span<const std::uint8_t, 8> PageHeader(int page) const
    {
        return std::span(m_header).subspan(static_cast<std::size_t>(PageHeaderAddress(page))).first<8>();
    }

    // The interval and first-record time of a page; false when its interval code is invalid.
    bool BeginPage(int page)
    {
        const auto header = PageHeader(page);
        const std::int32_t interval = IntervalFromCode(header[6], header[7]);
        if (interval == kInvalidInterval)
            return false;
        m_block.Download.CurrentInterval = interval;
        m_baseTime = HistoryStampToDateTime(header.first<6>());
        return true;
    }

    bool ReadBlock(int page, int record, bool withRetry)
    {
        if (m_stop.stop_requested())
            return false;
        const int address = RecordAddress(page, record);
        m_block.Download.NextAddress = address;
        // A block that would run past the end of memory stops there: the records fetched never do.
        const auto destination = std::span(m_buffer).first(
            std::min<std::size_t>(kHistoryBlockSize, static_cast<std::size_t>(kMemoryEnd - address)));
        if (m_console.ReadHistoryBlock(static_cast<std::uint16_t>(address), destination))
            return true;
        if (!withRetry || !SleepUnlessStopped(m_stop, m_options.retryWait))
            return false;
        return m_console.ReadHistoryBlock(static_cast<std::uint16_t>(address), destination);
    }

    bool WalkPass(const HistoryFetchPlan& plan, const FetchPass& pass, RecordSpool& spool)
    {
        if (!BeginPage(pass.firstPage))
            return false;
        bool forceRead = true;
        bool firstRead = true;
        for (int page = pass.firstPage; page <= pass.lastPage; ++page) {
            m_block.Download.Downloading = 1;
            // A page that is not full ends before the block boundary: the next page starts a new block.
            if (page != pass.firstPage && plan.recordCount[static_cast<std::size_t>(page - 1)] != kRecordsPerPage)
                forceRead = true;
            const int first = page == pass.firstPage ? pass.firstRecord : 1;
            for (int record = first; record <= plan.recordCount[static_cast<std::size_t>(page)]; ++record) {
                if (forceRead || m_offset == kRecordsPerBlock * kRecordSize) {
                    // The newer part retries every read; the older tail only its first.
                    if (!ReadBlock(page, record, !pass.olderTail || firstRead))
                        return false;
                    forceRead = false;
                    firstRead = false;
                    m_offset = 0;
                }
                if (record == 1 && !BeginPage(page))
                    return false;
                if (!Store(page, record, pass.olderTail, spool))
                    return false;
            }
        }
        return true;
    }

    bool Store(int page, int position, bool olderTail, RecordSpool& spool)
    {
        HistoryDownloadState& state = m_block.Download;
        DownloadParams& params = m_block.Params;
        const auto bytes
            = std::span<const std::uint8_t>(m_buffer).subspan(static_cast<std::size_t>(m_offset)).first<kRecordSize>();
        WeatherRecord record = DecodeHistoryRecord(bytes, m_block.LiveRelPressure, m_block.LiveAbsPressure);
        record.Time = OleDate::AddSeconds(m_baseTime, static_cast<double>(position - 1) * state.CurrentInterval);
        record.Interval = state.CurrentInterval;
        const ZoneReading zone = m_offsets.Next(record.Time);
        record.UtcOffset = zone.offsetMinutes;
        record.LocalTimeKind = static_cast<std::int32_t>(zone.kind);
        record.Rain = static_cast<float>(RainSince(record, olderTail, state.FetchedCount == 0));
        params.RainCounter = record.Rcount;

        record.No = state.FetchedCount;
        record.Page = page;
        record.PageNo = position;
        if (!spool.Append(record))
            return false;
        ++state.FetchedCount;
        state.CurrentPage = page;
        state.CurrentRecord = position;
        m_offset += kRecordSize;
        Report();
        return true;
    }

    // Rain since the record before. Without a stored counter the first
    // record has no predecessor: its counter is the console's whole total.
    double RainSince(const WeatherRecord& record, bool olderTail, bool first)
    {
        const double rain = (record.Rcount - m_block.Params.RainCounter) * 0.1;
        if (first && m_rainStart.storedCounterTime) {
            const auto across = RainAcrossChangedRing(rain, *m_rainStart.storedCounterTime, record.Time);
            if (!across)
                m_rainUnknownBefore = record.Time;
            return across.value_or(0.0);
        }
        if (rain < 0.0 || (olderTail && rain > kOlderTailRainLimit) || (!m_rainStart.counterKnown && first))
            return 0.0;
        return rain;
    }

    HistoryConsole& m_console;
    const HistoryDownloadOptions& m_options;
    StationData& m_block;
    const HistoryProgress& m_progress;
    const std::stop_token& m_stop;
    const std::array<std::uint8_t, kMemoryHeaderEnd>& m_header;
    std::array<std::uint8_t, kHistoryBlockSize> m_buffer{};
    int m_offset = 0;
    double m_baseTime = 0.0;
    RainStart m_rainStart;
    std::optional<double> m_rainUnknownBefore;
    LocalTimeOffsets m_offsets;
};

// The counter of the live rain total, in the history counter's 0.1 mm steps.
std::int32_t LiveRainCounter(const WeatherRecord& current)
{
    if (IsNoValue(current.RainTotals))
        return 0;
    return static_cast<std::int32_t>(std::lround(static_cast<double>(current.RainTotals) * 10.0));
}

// The stored position a download fetched from: whether there was a Param row, and its position group.
struct StartingPosition {
    bool stored = false;
    DownloadParams params;

    bool operator==(const StartingPosition& other) const
    {
        return stored == other.stored
            && (!stored
                || (params.RecordTime.value == other.params.RecordTime.value
                    && params.RainCounter == other.params.RainCounter && params.m_nPage == other.params.m_nPage
                    && params.m_nPage_Record == other.params.m_nPage_Record));
    }
};

// Reads the position into params (the other fields stay); nothing after a reported error.
std::optional<StartingPosition> LoadPosition(CRecordStore& store, DownloadParams& params)
{
    StartingPosition position;
    if (store.LoadParam(CRecordStore::kParamPosition, params, &position.stored) != 0)
        return std::nullopt;
    position.params = params;
    return position;
}

// The position as it is now; params are left as they are.
std::optional<StartingPosition> CurrentPosition(CRecordStore& store, const DownloadParams& params)
{
    DownloadParams current = params;
    return LoadPosition(store, current);
}

enum class StoreOutcome { Stored, PositionMoved, Failed };

bool AfterRepair(std::optional<double> positionTime)
{
    return positionTime == DatabaseNames::Param::kReadWholeMemory;
}

// Whether the ring the stored position was taken in is still the console's:
// the record at the position has kept its time. Unknown times (no position,
// or one stored before its time was kept) trust the position; after a repair
// the whole memory is read as for a changed ring.
bool RingChanged(std::span<const std::uint8_t, kMemoryHeaderEnd> header, const DownloadParams& params,
                 std::optional<double> positionTime)
{
    if (!positionTime || params.m_nPage == 0 || params.m_nPage_Record == 0)
        return false;
    if (AfterRepair(positionTime))
        return true;
    const auto consoleTime = ConsoleRecordTime(header, params.m_nPage, params.m_nPage_Record);
    return !consoleTime || std::abs(*consoleTime - *positionTime) > OleDate::kOneSecond;
}

std::int32_t PageInterval(std::span<const std::uint8_t, kMemoryHeaderEnd> header, int page)
{
    const auto pageHeader = header.subspan(static_cast<std::size_t>(PageHeaderAddress(page))).first<8>();
    return IntervalFromCode(pageHeader[6], pageHeader[7]);
}

// Wrapped memory whose oldest record is more than an interval younger than the
// newest stored one: the console wrote more than its ring in between.
std::optional<SyncGap> LostAtConsole(std::span<const std::uint8_t, kMemoryHeaderEnd> header,
                                     const HistoryFetchPlan& plan, double lastStored)
{
    if (plan.passes.empty() || !plan.passes.front().olderTail)
        return std::nullopt;
    const FetchPass& oldest = plan.passes.front();
    const auto oldestTime = ConsoleRecordTime(header, oldest.firstPage, oldest.firstRecord);
    const double interval = PageInterval(header, oldest.firstPage) * OleDate::kOneSecond;
    if (!oldestTime || *oldestTime <= lastStored + interval + OleDate::kOneSecond)
        return std::nullopt;
    return SyncGap{lastStored, *oldestTime};
}

// A record written now lies in the newest page; the console erases that page
// again when it starts the page before it, after going once around the ring.
std::chrono::seconds UntilOverwrite(std::span<const std::uint8_t, kMemoryHeaderEnd> header,
                                    const HistoryFetchPlan& plan)
{
    const std::int32_t interval = PageInterval(header, plan.NewestPage());
    if (interval == kInvalidInterval)
        return std::chrono::seconds{0};
    const int records = (kPages - 2) * kRecordsPerPage + (kRecordsPerPage - plan.NewestRecord());
    return std::chrono::seconds{static_cast<long long>(records) * interval};
}

// What StoreAll stores.
struct StoreRequest {
    const StartingPosition& fetchedFrom;
    const std::vector<WeatherRecord>& records;
    std::optional<double> positionTime;      // of the new position
    bool skipHeld = false;                   // leave out records the database holds already
    bool replaceCarried = false;             // after a repair: a record takes the place of a row at its time
    std::optional<double> rainUnknownBefore; // the first record's time when its rain is unknown
    const ReadingSinks* sinks;
};

// Hands the stored rows, as they are stored now, to the sinks inside the
// transaction; false when that failed. `stored` gets the rows for after the commit.
bool HandToSinks(CRecordStore& store, const ReadingSinks* sinks, std::span<const StoredRecordRef> rows,
                 std::vector<StoredRecord>& stored)
{
    if (!sinks || sinks->Empty() || rows.empty())
        return true;
    auto readBack = store.ReadStored(rows);
    if (!readBack)
        return false;
    stored = std::move(*readBack);
    try {
        return store.WithTransaction([&](RecordsTransaction& transaction) {
            sinks->RecordsStored(transaction, stored);
        }) == 0;
    } catch (const std::exception& error) {
        qWarning("History download: the stored rows could not be handed on: %s", error.what());
        return false;
    }
}

// Whether a stored row may lie within the second around the record's time,
// as a set-aside check asks; a download's records are mostly later than
// every row, and the check of each would cost a query.
bool MayMeetStoredRow(const WeatherRecord& record, std::optional<double> newestStored)
{
    return newestStored && record.Time - OleDate::kOneSecond <= *newestStored;
}

// A record appended: its row, and whether its rain is unknown.
void NoteAppended(CRecordStore& store, const WeatherRecord& record, const StoreRequest& request,
                  std::vector<StoredRecordRef>& rows, SyncReport& report)
{
    rows.push_back({store.LastAppendedRowId(), record.Time});
    if (record.No == 0 && request.rainUnknownBefore)
        report.rainUnknownBefore = request.rainUnknownBefore;
}

// Whether each record follows the stored rows and the record before it by more
// than the second a set-aside check looks at, with nothing to skip or replace:
// then none can meet a stored row, and every one is appended as it comes.
bool AllFollowStoredRows(const StoreRequest& request, std::optional<double> newestStored)
{
    if (request.skipHeld || request.replaceCarried)
        return false;
    for (const WeatherRecord& record : request.records) {
        if (MayMeetStoredRow(record, newestStored))
            return false;
        newestStored = record.Time;
    }
    return true;
}

// Appends records that all follow the stored rows with their rain sums,
// worked out before they go in, which spares a second write of every row;
// rainRowDone(n) after the n-th. False after a reported error.
bool AppendWithRainSums(CRecordStore& store, const StoreRequest& request, std::vector<StoredRecordRef>& rows,
                        SyncReport& report, const std::function<void(int)>& rainRowDone)
{
    const auto sums = store.ComputeRainSumsBeforeAppending(request.records);
    if (!sums)
        return false;
    for (std::size_t i = 0; i < request.records.size(); ++i) {
        WeatherRecord record = request.records[i];
        const RainSums& sum = (*sums)[i];
        record.RainDay = sum.day;
        record.RainWeek = sum.week;
        record.RainMonth = sum.month;
        record.RainYear = sum.year;
        record.RainTotals = sum.total;
        if (store.AppendRecord(record) != 0)
            return false;
        NoteAppended(store, record, request, rows, report);
        rainRowDone(static_cast<int>(i + 1));
    }
    return true;
}

// Appends the records one by one, leaving out those the database holds
// already (counted in `held`) and setting aside those whose time a stored row
// takes; their rain sums are left to be filled. False after a reported error.
bool AppendChecked(CRecordStore& store, const StoreRequest& request, std::optional<double> newest,
                   std::vector<StoredRecordRef>& rows, SyncReport& report, int& held)
{
    const double downloadTime = OleDate::Now();
    // The times this call stored, after a repair: the repeated hour keeps both of its records.
    std::set<long long> secondsStored;
    for (const WeatherRecord& record : request.records) {
        bool alreadyStored = false;
        if (request.skipHeld && store.HoldsRecord(record, alreadyStored) != 0)
            return false;
        if (alreadyStored) {
            ++held;
            continue;
        }
        const long long second = std::llround(record.Time / OleDate::kOneSecond);
        if (request.replaceCarried && !secondsStored.contains(second)) {
            bool removed = false;
            if (store.RemoveRecordAt(record, removed) != 0)
                return false;
            report.replaced += removed ? 1 : 0;
        }
        bool setAside = false;
        if (MayMeetStoredRow(record, newest) && store.SetAsideIfTimeTaken(record, downloadTime, setAside) != 0)
            return false;
        if (setAside) {
            report.CountSetAside(record.Time);
            continue;
        }
        if (request.replaceCarried)
            secondsStored.insert(second);
        if (store.AppendRecord(record) != 0)
            return false;
        newest = std::max(newest.value_or(record.Time), record.Time);
        NoteAppended(store, record, request, rows, report);
    }
    return true;
}

// Stores the spooled records, the position, the rain sums of the new rows,
// the report and what the sinks add in one transaction. Another download into
// the same database may have stored since this one read the position: the
// transaction holds the write lock from its start, so the position read under
// it is the one the rows would follow, and when it moved nothing is stored.
StoreOutcome StoreAll(CRecordStore& store, const StoreRequest& request, StationData& block, SyncReport& report,
                      const std::function<void()>& rainRowDone)
{
    if (store.BeginTransaction() != 0)
        return StoreOutcome::Failed;
    const auto rollback = [&store](StoreOutcome outcome) {
        store.RollbackTransaction();
        return outcome;
    };
    const auto now = CurrentPosition(store, block.Params);
    if (!now)
        return rollback(StoreOutcome::Failed);
    if (!(*now == request.fetchedFrom))
        return rollback(StoreOutcome::PositionMoved);
    std::optional<double> newest; // of the rows stored
    if (store.NewestRecordTime(newest) != 0)
        return rollback(StoreOutcome::Failed);

    std::vector<StoredRecordRef> rows;
    std::vector<StoredRecord> stored;
    rows.reserve(request.records.size());
    int held = 0;
    const auto rainDone = [&](int done) {
        block.Download.RainDoneCount = done;
        rainRowDone();
    };
    const bool inOrder = AllFollowStoredRows(request, newest);
    if (inOrder ? !AppendWithRainSums(store, request, rows, report, rainDone)
                : !AppendChecked(store, request, newest, rows, report, held))
        return rollback(StoreOutcome::Failed);
    report.fetched = static_cast<int>(request.records.size());
    report.stored = static_cast<int>(rows.size());
    report.alreadyStored = held;
    if (store.SaveParam(block.Params) != 0 || store.SavePositionTime(request.positionTime) != 0
        || (!inOrder && !rows.empty() && store.FillRainSums(rows, rainDone) != 0)
        || (!rows.empty() && store.FillDailySummaries(rows) != 0) || store.SaveSyncReport(report, OleDate::Now()) != 0
        || !HandToSinks(store, request.sinks, rows, stored) || store.CommitTransaction() != 0)
        return rollback(StoreOutcome::Failed);
    if (request.sinks && !stored.empty())
        request.sinks->RecordsCommitted(stored);
    return StoreOutcome::Stored;
}

// A download in the same ring goes on from the offset of the record stored
// last (it may have ended inside the repeated hour); false after a reported error.
bool ContinueOffsets(CRecordStore& store, DownloadRun& run)
{
    std::optional<std::pair<double, ZoneReading>> last;
    if (store.LastStoredZone(last) != 0)
        return false;
    if (last)
        run.ContinueOffsetsFrom(last->first, last->second);
    return true;
}

// What the record times tell of the console's clock, into the report.
void TellTimes(std::span<const std::uint8_t, kMemoryHeaderEnd> header, const HistoryFetchPlan& plan,
               std::span<const WeatherRecord> records, std::optional<double> newestStored, SyncReport& report)
{
    const double now = OleDate::Now();
    RecordTimeChecks::CountOddTimes(records, now, newestStored, report);
    const auto newest = ConsoleRecordTime(header, plan.NewestPage(), plan.NewestRecord());
    const std::int32_t interval = PageInterval(header, plan.NewestPage());
    if (!plan.emptyMemory && newest && interval != kInvalidInterval)
        report.consoleClockMinutes = RecordTimeChecks::ConsoleClockMinutes(*newest, interval, now);
}

// One pass: the header, the records after the stored position, and storing them.
StoreOutcome FetchAndStore(HistoryConsole& console, const HistoryDownloadOptions& options, StationData& block,
                           const HistoryProgress& progress, const std::stop_token& stop, SyncReport& report,
                           QString& failure)
{
    const double startTime = OleDate::Now();
    std::array<std::uint8_t, kMemoryHeaderEnd> header{};
    if (!console.ReadMemoryHeader(header))
        return StoreOutcome::Failed;
    CRecordStore& store = *block.Store;
    const auto fetchedFrom = LoadPosition(store, block.Params);
    std::optional<double> positionTime;
    if (!fetchedFrom || store.LoadPositionTime(positionTime) != 0)
        return StoreOutcome::Failed;

    RecordSpool spool;
    const auto spoolFailed = [&spool, &failure] {
        failure = spool.Failure();
        return StoreOutcome::Failed;
    };
    if (!spool.Create())
        return spoolFailed();

    report = {};
    const bool ringChanged = RingChanged(header, block.Params, positionTime);
    const HistoryFetchPlan plan = ringChanged
        ? PlanHistoryFetch(header, 0, 0)
        : PlanHistoryFetch(header, block.Params.m_nPage, block.Params.m_nPage_Record);
    if (ringChanged && !AfterRepair(positionTime))
        report.gap = LostAtConsole(header, plan, *positionTime);

    HistoryDownloadState& state = block.Download;
    state.PageCount = plan.pageCount;
    state.PageRecordCount = plan.recordCount;
    state.CurrentPage = block.Params.m_nPage;
    state.CurrentRecord = block.Params.m_nPage_Record;
    state.FetchedCount = 0;
    state.RainDoneCount = 0;
    state.Downloading = 0;

    DownloadRun run(console, options, block, progress, stop, header);
    if (!ringChanged && !ContinueOffsets(store, run))
        return StoreOutcome::Failed;
    // In another ring the stored counter belongs to no record before the
    // first, unless it is the same console's counter that went on counting.
    RainStart rainStart{fetchedFrom->stored && !ringChanged, std::nullopt};
    if (ringChanged && fetchedFrom->stored && !AfterRepair(positionTime))
        rainStart.storedCounterTime = positionTime;
    if (!run.Fetch(plan, rainStart, spool))
        return spool.Failure().isEmpty() ? StoreOutcome::Failed : spoolFailed();
    if (plan.emptyMemory)
        block.Params.RainCounter = LiveRainCounter(block.Current);

    const auto records = spool.ReadAll();
    if (!records)
        return spoolFailed();
    if (stop.stop_requested())
        return StoreOutcome::Failed;
    block.Params.m_nPage = plan.NewestPage();
    block.Params.m_nPage_Record = plan.NewestRecord();
    block.Params.RecordTime = {startTime, OleDate::Status::Valid};
    const StoreRequest request{*fetchedFrom,
                               *records,
                               ConsoleRecordTime(header, plan.NewestPage(), plan.NewestRecord()),
                               ringChanged,
                               AfterRepair(positionTime),
                               run.RainUnknownBefore(),
                               options.sinks};
    report.untilOverwrite = UntilOverwrite(header, plan);
    TellTimes(header, plan, *records, AfterRepair(positionTime) ? std::nullopt : positionTime, report);
    const StoreOutcome stored = StoreAll(store, request, block, report, [&] { run.Report(); });
    if (stored == StoreOutcome::Stored) {
        state.Downloading = 0;
        run.Report();
    }
    return stored;
}

} // namespace

HistoryDownloader::HistoryDownloader(HistoryConsole& console, HistoryDownloadOptions options)
    : m_console(console)
    , m_options(std::move(options))
{
}

DownloadResult HistoryDownloader::DownloadHistory(StationData& block, const HistoryProgress& progress,
                                                  const std::stop_token& stop)
{
    m_report = {};
    m_failure.clear();
    // A damaged file is refused at the first write, which waits for the
    // verdict of the check started here or earlier: the console is read
    // meanwhile, so the check of a large file costs the download little.
    if (!block.Store)
        return DownloadResult::Failed;
    block.Store->StartWriteCheck();
    const DownloadParams paramsBefore = block.Params;
    StoreOutcome outcome = StoreOutcome::PositionMoved;
    // Another download that stored meanwhile moved the position: fetch again
    // from there. A few rounds, so that two downloads can never keep each other busy.
    for (int round = 0; round < kFetchRounds && outcome == StoreOutcome::PositionMoved; ++round) {
        block.Params = paramsBefore;
        outcome = FetchAndStore(m_console, m_options, block, progress, stop, m_report, m_failure);
    }
    if (outcome != StoreOutcome::Stored) {
        m_report = {};
        block.Params = paramsBefore;
        return stop.stop_requested() ? DownloadResult::Stopped : DownloadResult::Failed;
    }

    HistoryDownloadState& state = block.Download;
    if (state.CheckPending != 0 && !m_options.settingsPath.isEmpty()) {
        PrivateProfile::WriteString(m_options.settingsPath, MainIni::kCheckSection, MainIni::kCheckKey,
                                    QStringLiteral("0"));
        state.CheckPending = 0;
    }
    return DownloadResult::Completed;
}
