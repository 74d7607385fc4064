#pragma once

#include "station/StationData.h"

// The background jobs that write to the console. A dialog hands its prepared
// copy of the station data to a job; the job works on its own copy taken at
// that moment, waits for the console to be free, runs its operations and
// reports success or failure to the user.
enum class JobKind {
    ClearDayMaxMin,
    ResetMaxMin,
    WriteSettings,
    WriteAlarms,
    WriteRainTotals,
    ClearMemory,
};

class JobStarter {
public:
    virtual ~JobStarter() = default;
    // Starts the job and returns at once; the job never blocks the caller.
    virtual void StartJob(JobKind kind, const StationData& block) = 0;
};
