#pragma once

#include "link/MemoryWrites.h"

#include <functional>

class StationLink;
struct StationData;

// The console's write and clear commands. A write sequence stops at the first
// write the console does not answer; what was written stays written. The
// caller holds the link's ConsoleBusy for the whole sequence.
class ConsoleWriter {
public:
    // clock gives the local date-time (an OLE date) that reset records are stamped with.
    explicit ConsoleWriter(StationLink& link, std::function<double()> clock = {});

    bool WriteSettings(const StationData& block);
    // Also stores the switch bits it wrote back into the block's RawSettings.
    bool WriteAlarms(StationData& block);
    // Succeeds without a word to the console while SkipRainWrite is set.
    bool WriteRainTotals(const StationData& block);
    bool ResetMaxMinRecords(const StationData& block);
    bool ClearDayMaxMin();
    bool ClearMemory();

private:
    bool Run(const WritePlan& plan);

    StationLink& m_link;
    std::function<double()> m_clock;
};
