#include "station/SharedStationData.h"
#include "station/StationData.h"

#include <gtest/gtest.h>

namespace {

TEST(StationData, FreshBlockHasNoValues)
{
    const StationData data;
    for (const WeatherRecord* record : {&data.Current, &data.MaxRecord, &data.MinRecord, &data.DayMax, &data.DayMin,
                                        &data.AlarmHigh, &data.AlarmLow}) {
        EXPECT_EQ(record->InTemp, kNoValue);
        EXPECT_EQ(record->InHumi, kNoValueInt);
        EXPECT_EQ(record->Light, kNoValue);
        EXPECT_EQ(record->UVI, kNoValueInt);
        EXPECT_EQ(record->WindDirection, kNoValueInt);
    }
    for (const auto* table : {&data.MaxRecordTime, &data.MinRecordTime, &data.DayMaxTime, &data.DayMinTime})
        for (const ExtremeTime& entry : *table)
            EXPECT_EQ(entry.When, kNoDate);
    EXPECT_EQ(data.Store, nullptr);
    EXPECT_EQ(data.SkipRainWrite, 0);
    EXPECT_EQ(data.IntervalChanged, 0);
    EXPECT_EQ(data.Download.CheckPending, 1);
    EXPECT_TRUE(data.Params.RecordTime.isValid());
}

TEST(StationData, CopyIsIndependentButSharesReferences)
{
    StationData source;
    source.Store = reinterpret_cast<CRecordStore*>(&source);
    source.AlarmHigh.OutTemp = 30.0F;
    StationData copy;
    CopyStationData(copy, source);
    copy.AlarmHigh.OutTemp = 35.0F;
    EXPECT_EQ(source.AlarmHigh.OutTemp, 30.0F);
    EXPECT_EQ(copy.Store, source.Store);
}

TEST(SharedStationData, SnapshotIsACopy)
{
    SharedStationData shared;
    shared.Modify([](StationData& data) { data.Current.InTemp = 21.5F; });
    StationData snapshot = shared.Snapshot();
    snapshot.Current.InTemp = 0.0F;
    EXPECT_EQ(snapshot.Current.InTemp, 0.0F);
    EXPECT_EQ(shared.Snapshot().Current.InTemp, 21.5F);
}

} // namespace
