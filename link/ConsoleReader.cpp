#include "link/ConsoleReader.h"

#include "link/Frames.h"
#include "link/StationLink.h"
#include "station/StationData.h"

#include <initializer_list>
#include <thread>

namespace {

// Where an item of the console's lists goes in a record and in the time tables.
struct Quantity {
    std::uint8_t code;
    float WeatherRecord::*real = nullptr;
    std::int32_t WeatherRecord::*whole = nullptr;
    int timeIndex = -1; // entry of the daily time tables
};

constexpr Quantity kInTemp{1, &WeatherRecord::InTemp, nullptr, IdxInTemp};
constexpr Quantity kOutTemp{2, &WeatherRecord::OutTemp, nullptr, IdxOutTemp};
constexpr Quantity kDewPoint{3, &WeatherRecord::DewPoint, nullptr, IdxDewPoint};
constexpr Quantity kWindChill{4, &WeatherRecord::WindChill, nullptr, IdxWindChill};
constexpr Quantity kHeatIndex{5, &WeatherRecord::HeatIndex, nullptr, IdxHeatIndex};
constexpr Quantity kInHumi{6, nullptr, &WeatherRecord::InHumi, IdxInHumi};
constexpr Quantity kOutHumi{7, nullptr, &WeatherRecord::OutHumi, IdxOutHumi};
constexpr Quantity kAbsPressure{8, &WeatherRecord::AbsPressure, nullptr, IdxAbsPressure};
constexpr Quantity kRelPressure{9, &WeatherRecord::RelPressure, nullptr, IdxRelPressure};
constexpr Quantity kWindDirection{10, nullptr, &WeatherRecord::WindDirection};
constexpr Quantity kWind{11, &WeatherRecord::Wind, nullptr, IdxWind};
constexpr Quantity kGust{12, &WeatherRecord::Gust, nullptr, IdxGust};
constexpr Quantity kRainRate{14, &WeatherRecord::RainRate, nullptr, IdxRainRate};
constexpr Quantity kRainDay{16, &WeatherRecord::RainDay, nullptr, IdxRainDay};
constexpr Quantity kRainWeek{17, &WeatherRecord::RainWeek, nullptr, IdxRainWeek};
constexpr Quantity kRainMonth{18, &WeatherRecord::RainMonth, nullptr, IdxRainMonth};
constexpr Quantity kRainYear{19, &WeatherRecord::RainYear, nullptr, IdxRainYear};
constexpr Quantity kRainTotals{20, &WeatherRecord::RainTotals, nullptr};
constexpr Quantity kLight{21, &WeatherRecord::Light, nullptr, IdxLight};
constexpr Quantity kUV{22, &WeatherRecord::UV, nullptr, IdxUVI}; // the daily tables keep UV's time there
constexpr Quantity kUVI{23, nullptr, &WeatherRecord::UVI, IdxDayUVI};

// How many bytes of each answer's item list the program decodes.
constexpr std::size_t kCurrentItems = 74;
constexpr std::size_t kMaxRecordItems = 63;
constexpr std::size_t kMinRecordItems = 20;
constexpr std::size_t kDayMaxItems = 71;
constexpr std::size_t kDayMinItems = 38;

constexpr std::size_t kMemoryBlockSize = 128;

void CopyValues(const DecodeArea& decoded, WeatherRecord& record, std::initializer_list<Quantity> quantities)
{
    for (const Quantity& quantity : quantities) {
        if (quantity.real)
            record.*quantity.real = decoded.Value[quantity.code];
        else
            record.*quantity.whole = decoded.Integer[quantity.code];
    }
}

void CopyTimes(const DecodeArea& decoded, ExtremeTimeTable& times, std::initializer_list<Quantity> quantities)
{
    for (const Quantity& quantity : quantities) {
        ExtremeTime& entry = times[static_cast<std::size_t>(quantity.timeIndex)];
        entry.Hour = decoded.Hour[quantity.code];
        entry.Minute = decoded.Minute[quantity.code];
    }
}

} // namespace

ConsoleReader::ConsoleReader(StationLink& link, RetryWaits waits) : m_link(link), m_waits(waits)
{
}

bool ConsoleReader::ShortRead(std::uint8_t command, FrameBytes& items)
{
    if (m_link.Connection().SendShortCommand(command, items))
        return true;
    std::this_thread::sleep_for(m_waits.read);
    return m_link.Connection().SendShortCommand(command, items);
}

bool ConsoleReader::ReadCurrent(StationData& block)
{
    FrameBytes items;
    if (!ShortRead(Frames::kReadCurrent, items) || !DecodeItems(items.Bytes(), kCurrentItems, block))
        return false;
    WeatherRecord& current = block.Current;
    CopyValues(block.Decode, current,
               {kInTemp,   kInHumi,        kOutTemp,  kOutHumi,   kRelPressure, kAbsPressure, kWind,
                kGust,     kWindDirection, kDewPoint, kWindChill, kRainDay,     kRainWeek,    kRainMonth,
                kRainYear, kRainTotals,    kRainRate, kHeatIndex, kLight,       kUV,          kUVI});
    current.Rcount = static_cast<std::int32_t>(current.RainTotals);
    block.LiveRelPressure = current.RelPressure;
    block.LiveAbsPressure = current.AbsPressure;
    return true;
}

bool ConsoleReader::RefreshRecordSets(StationData& block)
{
    FrameBytes items;
    if (!ShortRead(Frames::kReadMaxRecords, items) || !DecodeItems(items.Bytes(), kMaxRecordItems, block))
        return false;
    CopyValues(block.Decode, block.MaxRecord,
               {kInTemp, kInHumi, kOutTemp, kOutHumi, kRelPressure, kAbsPressure, kWind, kGust, kDewPoint, kHeatIndex,
                kRainRate, kRainDay, kRainWeek, kRainMonth, kRainYear, kLight, kUV, kUVI});

    // From here on an item the decoder does not know leaves the rest of its list undecoded, nothing more.
    if (!ShortRead(Frames::kReadMinRecords, items))
        return false;
    DecodeItems(items.Bytes(), kMinRecordItems, block);
    CopyValues(block.Decode, block.MinRecord,
               {kInTemp, kInHumi, kOutTemp, kOutHumi, kRelPressure, kAbsPressure, kDewPoint, kWindChill});

    if (!ShortRead(Frames::kReadDayMax, items))
        return false;
    DecodeItems(items.Bytes(), kDayMaxItems, block);
    const auto dayMax
        = {kInTemp, kInHumi, kOutTemp, kOutHumi, kRelPressure, kAbsPressure, kDewPoint, kHeatIndex, kLight, kUV, kUVI};
    CopyValues(block.Decode, block.DayMax, dayMax);
    CopyTimes(block.Decode, block.DayMaxTime, dayMax);

    if (!ShortRead(Frames::kReadDayMin, items))
        return false;
    DecodeItems(items.Bytes(), kDayMinItems, block);
    const auto dayMin = {kInTemp, kInHumi, kOutTemp, kOutHumi, kRelPressure, kAbsPressure, kDewPoint, kWindChill};
    CopyValues(block.Decode, block.DayMin, dayMin);
    CopyTimes(block.Decode, block.DayMinTime, dayMin);
    return true;
}

bool ConsoleReader::ReadBlocks(std::uint16_t firstAddress, std::span<std::uint8_t> destination,
                               std::chrono::milliseconds wait)
{
    for (std::size_t offset = 0; offset < destination.size(); offset += kMemoryBlockSize) {
        const auto address = static_cast<std::uint16_t>(firstAddress + offset);
        const auto block = destination.subspan(offset, kMemoryBlockSize);
        if (m_link.Connection().ReadMemory(address, block))
            continue;
        std::this_thread::sleep_for(wait);
        if (!m_link.Connection().ReadMemory(address, block))
            return false;
    }
    return true;
}

bool ConsoleReader::ReadSettingsImage(std::span<std::uint8_t, kSettingsImageSize> image)
{
    return ReadBlocks(0x0000, image, m_waits.read);
}

bool ConsoleReader::ReadMemoryHeader(std::span<std::uint8_t, kMemoryHeaderEnd> image)
{
    return ReadBlocks(kMemoryHeaderStart, std::span(image).subspan(kMemoryHeaderStart), m_waits.header);
}

bool ConsoleReader::ReadHistoryBlock(std::uint16_t address, std::span<std::uint8_t, kHistoryBlockSize> block)
{
    return m_link.Connection().ReadMemory(address, block);
}
