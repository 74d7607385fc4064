#pragma once

#include "link/JobStarter.h"

#include <vector>

// Keeps every job a dialog starts, with the block it handed over.
class RecordingJobs : public JobStarter {
public:
    struct Started {
        JobKind kind;
        StationData block;
    };

    void StartJob(JobKind kind, const StationData& block) override { m_started.push_back({kind, block}); }

    const std::vector<Started>& Jobs() const { return m_started; }

private:
    std::vector<Started> m_started;
};
