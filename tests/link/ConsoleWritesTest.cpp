#include "LinkToSimulatedConsole.h"

#include "link/ConsoleWriter.h"
#include "station/OleDate.h"
#include "station/StationData.h"

#include <cmath>

namespace {

using Bytes = std::vector<std::uint8_t>;

class ConsoleWrites : public LinkToSimulatedConsole {
protected:
    void SetUp() override
    {
        LinkToSimulatedConsole::SetUp();
        Reconnect(std::chrono::seconds(4));
        before = console.ReadMemory(0x0000, 512);
    }

    void Reconnect(std::chrono::milliseconds receiveTimeout)
    {
        writer.reset();
        Connect(receiveTimeout);
        writer = std::make_unique<ConsoleWriter>(*link, [this] { return now; });
    }

    // The settings image as it must be after the plan's writes, and nothing else.
    Bytes After(const WritePlan& plan) const
    {
        Bytes image = before;
        for (const MemoryWrite& write : plan)
            std::copy(write.bytes.begin(), write.bytes.end(), image.begin() + write.address);
        return image;
    }

    Bytes Image() const { return console.ReadMemory(0x0000, 512); }

    const double now = *OleDate::FromParts(2025, 3, 9, 7, 5);
    std::unique_ptr<ConsoleWriter> writer;
    Bytes before;
};

TEST_F(ConsoleWrites, SettingsWithTheIntervalUnchangedAreThreeFrames)
{
    StationData block;
    block.SetRawSetting(0x10, 0x22);
    block.SetRawSetting(0x14, 0x10);
    block.RainSeasonStart = 3;
    block.IntervalValue = 48;
    block.IntervalUnit = 1;
    block.TimeZone = -2;
    ASSERT_TRUE(writer->WriteSettings(block));
    EXPECT_EQ(console.ExchangeCount(0x03), 3);
    EXPECT_EQ(Image(), After(SettingsWrites(block)));
    EXPECT_EQ(Image()[0x19], before[0x19]); // the interval stays as the console has it
}

TEST_F(ConsoleWrites, AChangedIntervalCarriesTheContrastAlong)
{
    StationData block;
    DecodeSettingsImage(std::span<const std::uint8_t, 512>(before.data(), 512), block);
    block.IntervalValue = 10;
    block.IntervalUnit = 0;
    block.IntervalChanged = 1;
    ASSERT_TRUE(writer->WriteSettings(block));
    EXPECT_EQ(Image(), After(SettingsWrites(block)));
    EXPECT_EQ(Image()[0x1B], before[0x1B]);
}

TEST_F(ConsoleWrites, AlarmsLandAsEncodedAndTheirSwitchesAreKept)
{
    StationData block;
    block.AlarmTimeOn = 1;
    block.AlarmHour = 7;
    block.AlarmMinute = 30;
    block.Alarms.OutTempHighOn = 1;
    block.Alarms.RainDayHighOn = 1;
    block.AlarmHigh.OutTemp = std::nextafter(23.0F, 0.0F);
    block.AlarmLow.OutTemp = -100.0F;
    ASSERT_TRUE(writer->WriteAlarms(block));
    EXPECT_EQ(Image(), After(AlarmWrites(block)));
    EXPECT_EQ(Image()[0x110], 23);
    EXPECT_EQ(block.RawSetting(0x15), 0x40);
    EXPECT_EQ(block.RawSetting(0x17), 0x20);
}

TEST_F(ConsoleWrites, RainTotalsLandAsEncodedUnlessSkipped)
{
    StationData block;
    block.Current.RainDay = 12.0F;
    block.Current.RainWeek = 123.0F;
    block.Current.RainMonth = 1234.0F;
    block.Current.RainYear = 12345.0F;
    block.Current.RainTotals = 23456.0F;
    block.SkipRainWrite = 1;
    EXPECT_TRUE(writer->WriteRainTotals(block));
    EXPECT_EQ(console.ExchangeCount(0x03), 0);
    EXPECT_EQ(Image(), before);

    block.SkipRainWrite = 0;
    ASSERT_TRUE(writer->WriteRainTotals(block));
    EXPECT_EQ(Image(), After(RainTotalsWrites(block)));
}

TEST_F(ConsoleWrites, ResettingRecordsWithoutIndoorTemperature)
{
    StationData block;
    block.Current.OutTemp = 12.3F;
    block.Current.InHumi = 44;
    block.Current.UV = 15.4F;
    ASSERT_TRUE(writer->ResetMaxMinRecords(block));
    const Bytes image = Image();
    EXPECT_EQ(image, After(MaxMinResetWrites(block, now)));
    EXPECT_EQ(Bytes(image.begin() + 0x130, image.begin() + 0x134), (Bytes{0xFF, 0x7F, 0xFF, 0x7F}));
    EXPECT_EQ(Bytes(image.begin() + 0x1F0, image.begin() + 0x1F5), (Bytes{25, 3, 9, 7, 5}));
}

TEST_F(ConsoleWrites, AWriteSequenceStopsAtTheFirstUnansweredWrite)
{
    Reconnect(kRetryTimeout);
    console.InjectFault({.kind = Fault::Kind::Silence, .command = 0x03, .after = 1});
    StationData block;
    block.SetRawSetting(0x10, 0x22);
    block.RainSeasonStart = 3;
    block.TimeZone = -2;
    EXPECT_FALSE(writer->WriteSettings(block));
    EXPECT_EQ(console.ExchangeCount(0x03), 2);
    EXPECT_EQ(Image(), After({SettingsWrites(block)[0]}));
}

TEST_F(ConsoleWrites, ClearCommandsReportWhetherTheConsoleAnswered)
{
    EXPECT_TRUE(writer->ClearDayMaxMin());
    EXPECT_TRUE(writer->ClearMemory());
    EXPECT_EQ(console.ExchangeCount(0x09), 1);
    EXPECT_EQ(console.ExchangeCount(0x0B), 1);
    Reconnect(kSilentTimeout);
    console.InjectFault({.kind = Fault::Kind::Silence});
    EXPECT_FALSE(writer->ClearDayMaxMin());
    EXPECT_FALSE(writer->ClearMemory());
}

} // namespace
