#include "ScriptedBoxes.h"
#include "UploadTestSupport.h"

#include "station/NoValue.h"
#include "station/OleDate.h"
#include "store/CRecordStore.h"
#include "store/RecordsTransaction.h"
#include "store/UploadStore.h"
#include "upload/UploadTargets.h"
#include "upload/UploadFeed.h"
#include "upload/UploadOutbox.h"

#include <QSignalSpy>
#include <QTimeZone>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr UploadTarget kCustom = UploadTarget::CustomServer;
constexpr UploadTarget kCloud = UploadTarget::Weathercloud;

// 36 records five minutes apart from 23:00 local time, across midnight, 0.2 mm of rain each.
std::vector<WeatherRecord> RecordsAcrossMidnight()
{
    std::vector<WeatherRecord> records;
    const double start = *OleDate::FromParts(2024, 6, 1, 23, 0, 0);
    for (int index = 0; index < 36; ++index) {
        WeatherRecord record;
        record.SetAllMissing();
        record.Time = OleDate::AddSeconds(start, 300.0 * index);
        record.Interval = 300;
        record.OutTemp = 15.0F;
        record.OutHumi = 70;
        record.Rain = 0.2F;
        record.Light = 12670.0F;
        record.UV = 321.0F;
        records.push_back(record);
    }
    records[5].OutTemp = kNoValue;
    return records;
}

WeatherRecord LiveReadings(float rainTotal)
{
    WeatherRecord current;
    current.SetAllMissing();
    current.OutTemp = 18.5F;
    current.HeatIndex = 19.0F;
    current.UVI = 3;
    current.RainTotals = rainTotal;
    return current;
}

qint64 UtcOf(double localTime)
{
    return OleDate::ToQDateTime(localTime).toSecsSinceEpoch();
}

class FeedTest : public UploadDatabaseTest {
protected:
    // Stores the records as a download does, rain sums included.
    std::vector<StoredRecord> Store(const std::vector<WeatherRecord>& records)
    {
        ScriptedBoxes boxes;
        CRecordStore store(boxes);
        EXPECT_EQ(store.Open(DatabasePath()), 0);
        WeatherRecord buffer;
        store.m_pRecord = &buffer;
        std::vector<StoredRecordRef> rows;
        for (const WeatherRecord& record : records) {
            buffer = record;
            EXPECT_EQ(store.AppendRecord(), 0);
            rows.push_back({store.LastAppendedRowId(), record.Time});
        }
        EXPECT_EQ(store.FillRainSums(rows), 0);
        const auto stored = store.ReadStored(rows);
        EXPECT_THAT(boxes.TakeTexts(), testing::IsEmpty());
        return stored.value_or(std::vector<StoredRecord>{});
    }

    // Queues the rows inside a transaction of a store of the test's own, as the download does in its own.
    void QueueStored(UploadFeed& feed, const std::vector<StoredRecord>& rows)
    {
        ScriptedBoxes boxes;
        CRecordStore store(boxes);
        ASSERT_EQ(store.Open(DatabasePath()), 0);
        ASSERT_EQ(store.BeginTransaction(), 0);
        ASSERT_EQ(
            store.WithTransaction([&](RecordsTransaction& transaction) { feed.QueueStoredRecords(transaction, rows); }),
            0);
        ASSERT_EQ(store.CommitTransaction(), 0);
        EXPECT_THAT(boxes.TakeTexts(), testing::IsEmpty());
    }

    // Every waiting observation of the target, oldest first.
    std::vector<UploadObservation> AllWaiting(UploadTarget target)
    {
        const auto connection = UploadStore::Open(DatabasePath());
        UploadOutbox outbox(*connection);
        std::vector<UploadObservation> observations;
        for (const OutboxEntry& entry : outbox.Oldest(target, 100'000))
            observations.push_back(entry.observation);
        return observations;
    }

    UploadFeed MakeFeed(UploadTimings timings = ImmediateTimings())
    {
        return UploadFeed(DatabasePath(), timings, [this] { return m_now; });
    }

    QDateTime m_now = QDateTime(QDate(2024, 6, 2), QTime(8, 0), QTimeZone::utc());
};

} // namespace

// Past records go to the services that take them, with their own UTC time,
// the rain of the hour up to each, and the day's rain since local midnight.
TEST_F(FeedTest, StoredRecordsQueueWithTheirTimeAndRainForBacklogServices)
{
    const std::vector<WeatherRecord> records = RecordsAcrossMidnight();
    const std::vector<StoredRecord> rows = Store(records);
    UploadFeed feed = MakeFeed();
    feed.SetTargets({kCustom, kCloud});
    QueueStored(feed, rows);

    EXPECT_EQ(Waiting(kCloud), 0); // takes current readings only
    const std::vector<UploadObservation> queued = AllWaiting(kCustom);
    ASSERT_EQ(queued.size(), records.size());
    for (std::size_t index = 0; index < queued.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(queued[index].utcSeconds, UtcOf(records[index].Time));
        ASSERT_TRUE(queued[index].rainHour);
        EXPECT_NEAR(*queued[index].rainHour, 0.2 * static_cast<double>(std::min<std::size_t>(index + 1, 12)), 1e-5);
        EXPECT_NEAR(queued[index].solarRadiation.value_or(0), 100.0, 0.01);
        EXPECT_EQ(queued[index].uvIndex, 1.0);
    }
    EXPECT_FALSE(queued[5].outTemp);
    EXPECT_EQ(queued[6].outTemp, 15.0);
    EXPECT_FALSE(queued[6].windSpeed);
    EXPECT_NEAR(queued[11].rainDay.value_or(0), 2.4, 1e-5); // 23:55, twelve records into the day
    EXPECT_NEAR(queued[35].rainDay.value_or(0), 4.6, 1e-5); // 00:05 to 01:55: midnight ends the day before
}

// Where the live readings went out, the history records of the same time add nothing.
TEST_F(FeedTest, RecordsOfAStretchTheLiveReadingsCoveredAreLeftOut)
{
    const std::vector<WeatherRecord> records = RecordsAcrossMidnight();
    const std::vector<StoredRecord> rows = Store(records);
    UploadTimings timings = ImmediateTimings();
    timings.For(UploadTarget::CustomServer).liveSpacing = 5min;
    UploadFeed feed = MakeFeed(timings);
    feed.SetTargets({kCustom});
    for (int index : {10, 11, 12}) {
        m_now = QDateTime::fromSecsSinceEpoch(UtcOf(records[static_cast<std::size_t>(index)].Time), QTimeZone::utc());
        ASSERT_TRUE(feed.QueueLive(LiveReadings(5.0F)));
    }
    QueueStored(feed, rows);

    const std::vector<UploadObservation> queued = AllWaiting(kCustom);
    ASSERT_EQ(queued.size(), records.size());
    const auto live
        = std::count_if(queued.begin(), queued.end(), [](const auto& o) { return o.heatIndex.has_value(); });
    EXPECT_EQ(live, 3);
}

// Live readings go into the outbox at each service's pace: Weathercloud once
// per ten minutes. The rain of the past hour appears once an hour is seen.
TEST_F(FeedTest, LiveReadingsQueueAtEachServicesPace)
{
    UploadTimings timings = ImmediateTimings();
    timings.For(UploadTarget::CustomServer).liveSpacing = 1min;
    timings.For(UploadTarget::Weathercloud).liveSpacing = 10min;
    UploadFeed feed = MakeFeed(timings);
    feed.SetTargets({kCustom, kCloud});
    QSignalSpy queued(&feed, &UploadFeed::Queued);
    const QDateTime start = m_now;
    for (int cycle = 0; cycle <= 2 * 62; ++cycle) { // every 30 s for 62 minutes, 0.1 mm a minute
        m_now = start.addSecs(30 * cycle);
        ASSERT_TRUE(feed.QueueLive(LiveReadings(static_cast<float>(10.0 + 0.05 * cycle))));
    }

    const std::vector<UploadObservation> custom = AllWaiting(kCustom);
    const std::vector<UploadObservation> cloud = AllWaiting(kCloud);
    EXPECT_EQ(custom.size(), 63U);
    ASSERT_EQ(cloud.size(), 7U);
    EXPECT_EQ(queued.count(), 63 + 7);
    EXPECT_EQ(cloud[1].utcSeconds - cloud[0].utcSeconds, 600);
    EXPECT_EQ(custom.front().utcSeconds, start.toSecsSinceEpoch());
    EXPECT_EQ(custom.front().outTemp, 18.5);
    EXPECT_EQ(custom.front().uvIndex, 3.0);
    EXPECT_FALSE(custom.front().rainHour);
    ASSERT_TRUE(custom.back().rainHour);
    EXPECT_NEAR(*custom.back().rainHour, 6.0, 1e-4);
}

TEST_F(FeedTest, NothingIsQueuedForAServiceThatIsOff)
{
    UploadFeed feed = MakeFeed();
    feed.SetTargets({});
    ASSERT_TRUE(feed.QueueLive(LiveReadings(1.0F)));
    QueueStored(feed, Store(RecordsAcrossMidnight()));
    for (UploadTarget target : AllUploadTargets())
        EXPECT_EQ(Waiting(target), 0);
}

// The rain of the past 24 hours of a live reading: the stored records of the
// day by their UTC times, so that the repeated hour of the autumn change,
// each of its records with its own offset, counts once, and the console's
// total's rise since the newest record.
TEST_F(FeedTest, LiveReadingsCarryTheRainOfThePast24HoursAcrossTheRepeatedHour)
{
    // Every five minutes for 30 hours up to 04:00 UTC on 27 October 2024, two
    // hours east of UTC until 01:00 UTC and one hour after: 02:00 to 03:00
    // local time comes twice.
    const qint64 change = Utc(2024, 10, 27, 1, 0, 0);
    const qint64 last = Utc(2024, 10, 27, 4, 0, 0);
    std::vector<WeatherRecord> records;
    std::int32_t counter = 5000;
    for (qint64 utc = last - 30 * 3600; utc <= last; utc += 300) {
        WeatherRecord record;
        record.SetAllMissing();
        record.UtcOffset = utc < change ? 120 : 60;
        record.LocalTimeKind = utc >= change - 3600 && utc < change + 3600 ? 1 : 0; // repeated
        const QDateTime wall = QDateTime::fromSecsSinceEpoch(utc + record.UtcOffset * 60, QTimeZone::utc());
        record.Time = *OleDate::FromParts(wall.date().year(), wall.date().month(), wall.date().day(),
                                          wall.time().hour(), wall.time().minute());
        record.Interval = 300;
        record.Rain = 0.2F;
        counter += 2;
        record.Rcount = counter;
        records.push_back(record);
    }
    Store(records);
    UploadFeed feed = MakeFeed();
    feed.SetTargets({UploadTarget::Cwop});
    m_now = QDateTime::fromSecsSinceEpoch(last + 120, QTimeZone::utc());
    ASSERT_TRUE(feed.QueueLive(LiveReadings(static_cast<float>(counter) * 0.1F + 0.3F)));

    const std::vector<UploadObservation> queued = AllWaiting(UploadTarget::Cwop);
    ASSERT_EQ(queued.size(), 1U);
    // The 288 records after 04:02 UTC on the 26th and 0.3 mm since the newest.
    ASSERT_TRUE(queued.front().rain24Hours);
    EXPECT_NEAR(*queued.front().rain24Hours, 288 * 0.2 + 0.3, 1e-4);
}
