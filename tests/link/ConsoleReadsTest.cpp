#include "LinkToSimulatedConsole.h"

#include "station/StationData.h"

#include <array>
#include <initializer_list>

namespace {

using Bytes = std::vector<std::uint8_t>;
using ConsoleReads = LinkToSimulatedConsole;

// Where a quantity of the console's item lists lands in a record.
struct Slot {
    ItemCode code;
    float WeatherRecord::*real = nullptr;
    std::int32_t WeatherRecord::*whole = nullptr;
};

const Slot kInTemp{ItemCode::InTemp, &WeatherRecord::InTemp};
const Slot kOutTemp{ItemCode::OutTemp, &WeatherRecord::OutTemp};
const Slot kDewPoint{ItemCode::DewPoint, &WeatherRecord::DewPoint};
const Slot kWindChill{ItemCode::WindChill, &WeatherRecord::WindChill};
const Slot kHeatIndex{ItemCode::HeatIndex, &WeatherRecord::HeatIndex};
const Slot kInHumi{ItemCode::InHumi, nullptr, &WeatherRecord::InHumi};
const Slot kOutHumi{ItemCode::OutHumi, nullptr, &WeatherRecord::OutHumi};
const Slot kAbsPressure{ItemCode::AbsPressure, &WeatherRecord::AbsPressure};
const Slot kRelPressure{ItemCode::RelPressure, &WeatherRecord::RelPressure};
const Slot kWindDirection{ItemCode::WindDirection, nullptr, &WeatherRecord::WindDirection};
const Slot kWind{ItemCode::Wind, &WeatherRecord::Wind};
const Slot kGust{ItemCode::Gust, &WeatherRecord::Gust};
const Slot kRainRate{ItemCode::RainRate, &WeatherRecord::RainRate};
const Slot kRainDay{ItemCode::RainDay, &WeatherRecord::RainDay};
const Slot kRainWeek{ItemCode::RainWeek, &WeatherRecord::RainWeek};
const Slot kRainMonth{ItemCode::RainMonth, &WeatherRecord::RainMonth};
const Slot kRainYear{ItemCode::RainYear, &WeatherRecord::RainYear};
const Slot kRainTotals{ItemCode::RainTotals, &WeatherRecord::RainTotals};
const Slot kLight{ItemCode::Light, &WeatherRecord::Light};
const Slot kUV{ItemCode::UV, &WeatherRecord::UV};
const Slot kUVI{ItemCode::UVI, nullptr, &WeatherRecord::UVI};

void ExpectRecordHolds(const WeatherRecord& record, const ItemSet& set, std::initializer_list<Slot> slots)
{
    for (const Slot& slot : slots) {
        SCOPED_TRACE(static_cast<int>(slot.code));
        const std::optional<double> value = set.Value(slot.code);
        if (slot.real) {
            if (value)
                EXPECT_NEAR(record.*slot.real, *value, 1e-3);
            else
                EXPECT_EQ(record.*slot.real, kNoValue);
        } else {
            EXPECT_EQ(record.*slot.whole, value ? static_cast<std::int32_t>(*value) : kNoValueInt);
        }
    }
}

TEST_F(ConsoleReads, LiveCycleDecodesIntoTheStationData)
{
    console.SetReading(ItemCode::OutTemp, -3.5);
    console.SetReading(ItemCode::RainTotals, 1873.9);
    console.SetMissing(ItemCode::OutHumi);
    // °F, inHg, km/h, inch, fc: units live in the settings image.
    console.WriteMemory(0x10, std::array<std::uint8_t, 2>{0x46, 0x21});
    Connect();
    ConsoleReader reader(*link);
    StationData block;
    ASSERT_TRUE(reader.ReadCurrent(block));
    ASSERT_TRUE(reader.RefreshRecordSets(block));
    std::array<std::uint8_t, kSettingsImageSize> image{};
    ASSERT_TRUE(reader.ReadSettingsImage(image));
    DecodeSettingsImage(image, block);

    const ConsoleState state = console.Snapshot();
    ExpectRecordHolds(block.Current, state.Current,
                      {kInTemp,   kInHumi,        kOutTemp,  kOutHumi,   kRelPressure, kAbsPressure, kWind,
                       kGust,     kWindDirection, kDewPoint, kWindChill, kRainDay,     kRainWeek,    kRainMonth,
                       kRainYear, kRainTotals,    kRainRate, kHeatIndex, kLight,       kUV,          kUVI});
    EXPECT_EQ(block.Current.OutHumi, kNoValueInt);
    EXPECT_EQ(block.Current.Rcount, 1873);
    EXPECT_EQ(block.LiveRelPressure, block.Current.RelPressure);
    EXPECT_EQ(block.LiveAbsPressure, block.Current.AbsPressure);

    ExpectRecordHolds(block.MaxRecord, state.MaxRecord,
                      {kInTemp, kInHumi, kOutTemp, kOutHumi, kRelPressure, kAbsPressure, kWind, kGust, kDewPoint,
                       kHeatIndex, kRainRate, kRainDay, kRainWeek, kRainMonth, kRainYear, kLight, kUV, kUVI});
    ExpectRecordHolds(block.MinRecord, state.MinRecord,
                      {kInTemp, kInHumi, kOutTemp, kOutHumi, kRelPressure, kAbsPressure, kDewPoint, kWindChill});
    ExpectRecordHolds(
        block.DayMax, state.DayMax,
        {kInTemp, kInHumi, kOutTemp, kOutHumi, kRelPressure, kAbsPressure, kDewPoint, kHeatIndex, kLight, kUV, kUVI});
    ExpectRecordHolds(block.DayMin, state.DayMin,
                      {kInTemp, kInHumi, kOutTemp, kOutHumi, kRelPressure, kAbsPressure, kDewPoint, kWindChill});
    // Today's extremes carry their time of day; the daily tables keep UV's at 15 and the index's at 16.
    for (const auto& [index, code] : {std::pair{IdxOutTemp, ItemCode::OutTemp}, std::pair{IdxUVI, ItemCode::UV},
                                      std::pair{IdxDayUVI, ItemCode::UVI}}) {
        EXPECT_EQ(block.DayMaxTime[index].Hour, state.DayMax.Hour(code));
        EXPECT_EQ(block.DayMaxTime[index].Minute, state.DayMax.Minute(code));
    }
    EXPECT_EQ(block.DayMinTime[IdxWindChill].Hour, state.DayMin.Hour(ItemCode::WindChill));
    EXPECT_EQ(block.DayMinTime[IdxWindChill].Minute, state.DayMin.Minute(ItemCode::WindChill));

    EXPECT_EQ(block.Params.InTempUnit, 1);
    EXPECT_EQ(block.Params.PressureUnit, 1);
    EXPECT_EQ(block.Params.WindUnit, 1);
    EXPECT_EQ(block.Params.RainUnit, 1);
    EXPECT_EQ(block.Params.LightUnit, 0);
}

TEST_F(ConsoleReads, RefreshStopsAtTheFirstCommandThatFailsTwice)
{
    Connect(kRetryTimeout);
    console.InjectFault({.kind = Fault::Kind::Silence, .command = 0x06});
    ConsoleReader reader(*link, kQuickRetry);
    StationData block;
    EXPECT_FALSE(reader.RefreshRecordSets(block));
    EXPECT_EQ(console.ExchangeCount(0x06), 2);
    EXPECT_EQ(console.ExchangeCount(0x07), 0);
    EXPECT_NEAR(block.MaxRecord.OutTemp, *console.Snapshot().MaxRecord.Value(ItemCode::OutTemp), 1e-3);
    EXPECT_EQ(block.MinRecord.OutTemp, kNoValue);
    EXPECT_EQ(block.DayMax.OutTemp, kNoValue);
    EXPECT_EQ(block.DayMin.OutTemp, kNoValue);
}

TEST_F(ConsoleReads, AFailedReadIsRetriedOnce)
{
    Connect(kRetryTimeout);
    console.InjectFault({.kind = Fault::Kind::Silence, .command = 0x04, .times = 1});
    ConsoleReader reader(*link, kQuickRetry);
    StationData block;
    EXPECT_TRUE(reader.ReadCurrent(block));
    EXPECT_EQ(console.ExchangeCount(0x04), 2);
}

TEST_F(ConsoleReads, SettingsImageAndHistoryMemoryAreReadAsTheConsoleHoldsThem)
{
    Connect(kRetryTimeout);
    // One block of the settings image needs its retry.
    console.InjectFault({.kind = Fault::Kind::Silence, .command = 0x02, .after = 2, .times = 1});
    ConsoleReader reader(*link, kQuickRetry);
    std::array<std::uint8_t, kSettingsImageSize> image{};
    ASSERT_TRUE(reader.ReadSettingsImage(image));
    EXPECT_EQ(Bytes(image.begin(), image.end()), console.ReadMemory(0x0000, 512));
    EXPECT_EQ(console.ExchangeCount(0x02), 5);

    std::array<std::uint8_t, kMemoryHeaderEnd> header{};
    header.fill(0xA5);
    ASSERT_TRUE(reader.ReadMemoryHeader(header));
    EXPECT_EQ(Bytes(header.begin() + 0x200, header.end()), console.ReadMemory(0x0200, 0x480));
    EXPECT_EQ(Bytes(header.begin(), header.begin() + 0x200), Bytes(0x200, 0xA5));

    std::array<std::uint8_t, kHistoryBlockSize> records{};
    ASSERT_TRUE(reader.ReadHistoryBlock(1600, records));
    EXPECT_EQ(Bytes(records.begin(), records.end()), console.ReadMemory(1600, 144));
}

TEST_F(ConsoleReads, ASettingsBlockThatFailsTwiceFailsTheImage)
{
    Connect(kRetryTimeout);
    console.InjectFault({.kind = Fault::Kind::Silence, .command = 0x02, .after = 1});
    ConsoleReader reader(*link, kQuickRetry);
    std::array<std::uint8_t, kSettingsImageSize> image{};
    EXPECT_FALSE(reader.ReadSettingsImage(image));
    EXPECT_EQ(console.ExchangeCount(0x02), 3);
}

} // namespace
