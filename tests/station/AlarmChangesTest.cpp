#include "station/AlarmChanges.h"

#include "station/NoValue.h"

#include <gtest/gtest.h>

namespace {

StationData ReadLimits()
{
    StationData block;
    block.AlarmHigh.InHumi = 80;
    block.AlarmHigh.InTemp = 30.0F;
    block.AlarmLow.InTemp = -2.3F;
    block.AlarmHigh.RelPressure = 1010.1F;
    block.AlarmHigh.Wind = 17.1F;
    block.AlarmHigh.Light = 123456.7F;
    block.AlarmHigh.UV = 1200.0F;
    block.AlarmHigh.Gust = kNoValue;
    block.AlarmLow.OutHumi = kNoValueInt;
    block.Alarms.WindHighOn = 1;
    block.AlarmHour = 25;
    block.AlarmMinute = 0;
    block.AlarmTimeOn = 1;
    return block;
}

TEST(AlarmsToWrite, UnchangedLimitsAreTheTenthsAsRead)
{
    const StationData written = AlarmsToWrite(ReadLimits(), {});
    EXPECT_EQ(written.AlarmHigh.InHumi, 80);
    EXPECT_EQ(written.AlarmHigh.InTemp, 300.0F);
    EXPECT_EQ(written.AlarmLow.InTemp, -23.0F);
    EXPECT_EQ(written.AlarmHigh.RelPressure, 10101.0F);
    EXPECT_EQ(written.AlarmHigh.Wind, 171.0F);
    EXPECT_EQ(written.AlarmHigh.Light, 1234567.0F);
    EXPECT_EQ(written.AlarmHigh.UV, 1200.0F); // raw already
    EXPECT_TRUE(IsNoValue(written.AlarmHigh.Gust));
    EXPECT_TRUE(IsNoValue(written.AlarmLow.OutHumi));
    EXPECT_EQ(written.Alarms.WindHighOn, 1);
    EXPECT_EQ(written.AlarmHour, 25); // not a time of day, but what the console holds
    EXPECT_EQ(written.AlarmMinute, 0);
    EXPECT_EQ(written.AlarmTimeOn, 1);
}

TEST(AlarmsToWrite, ChangesReplaceOnlyWhatTheyName)
{
    AlarmChanges changes;
    changes.limits[AlarmLimitId::InTempHigh] = 25.34;
    changes.limits[AlarmLimitId::OutHumiLow] = 15;
    changes.switches.push_back({&AlarmSwitches::GustHighOn, true});
    changes.AlarmHour = 6;
    changes.AlarmMinute = 45;
    changes.AlarmTimeOn = false;
    const StationData written = AlarmsToWrite(ReadLimits(), changes);
    EXPECT_EQ(written.AlarmHigh.InTemp, 253.0F);
    EXPECT_EQ(written.AlarmLow.OutHumi, 15);
    EXPECT_EQ(written.AlarmLow.InTemp, -23.0F);
    EXPECT_EQ(written.Alarms.GustHighOn, 1);
    EXPECT_EQ(written.Alarms.WindHighOn, 1);
    EXPECT_EQ(written.AlarmHour, 6);
    EXPECT_EQ(written.AlarmMinute, 45);
    EXPECT_EQ(written.AlarmTimeOn, 0);
}

TEST(AlarmsToWrite, LimitsAreKnownByTheirBlockNames)
{
    for (const AlarmLimit& limit : AlarmLimits())
        EXPECT_EQ(AlarmLimitNamed(QString::fromLatin1(limit.name)), limit.id) << limit.name;
    EXPECT_EQ(AlarmLimitNamed(u"AlarmLow.Wind"), std::nullopt);
}

} // namespace
