#pragma once

#include "link/JobStarter.h"

#include <QList>

// Keeps the jobs a window starts instead of running them.
class RecordingJobs : public JobStarter {
public:
    void StartJob(JobKind kind, const StationData& block) override
    {
        started.append(kind);
        lastBlockUnits = block.Params;
    }

    QList<JobKind> started;
    DownloadParams lastBlockUnits;
};
