#include "link/ConsoleWriter.h"

#include "link/Frames.h"
#include "link/StationLink.h"
#include "station/OleDate.h"
#include "station/StationData.h"

ConsoleWriter::ConsoleWriter(StationLink& link, std::function<double()> clock)
    : m_link(link)
    , m_clock(clock ? std::move(clock) : std::function<double()>(&OleDate::Now))
{
}

bool ConsoleWriter::Run(const WritePlan& plan)
{
    for (const MemoryWrite& write : plan)
        if (!m_link.Connection().WriteMemory(write.address, write.bytes))
            return false;
    return true;
}

bool ConsoleWriter::WriteSettings(const StationData& block)
{
    return Run(SettingsWrites(block));
}

bool ConsoleWriter::WriteAlarms(StationData& block)
{
    const auto switches = AlarmSwitchBytes(block.Alarms);
    for (int offset = 0; offset < 3; ++offset)
        block.SetRawSetting(0x15 + offset, switches[static_cast<std::size_t>(offset)]);
    return Run(AlarmWrites(block));
}

bool ConsoleWriter::WriteRainTotals(const StationData& block)
{
    return block.SkipRainWrite != 0 || Run(RainTotalsWrites(block));
}

bool ConsoleWriter::ResetMaxMinRecords(const StationData& block)
{
    return Run(MaxMinResetWrites(block, m_clock()));
}

bool ConsoleWriter::ClearDayMaxMin()
{
    return m_link.Connection().SendShortCommand(Frames::kClearDayMaxMin);
}

bool ConsoleWriter::ClearMemory()
{
    return m_link.Connection().SendShortCommand(Frames::kClearMemory);
}
