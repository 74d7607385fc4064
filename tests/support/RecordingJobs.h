#pragma once

#include "link/JobStarter.h"

#include <vector>

// Keeps every job a window starts, with the block it handed over, instead of
// running it.
class RecordingJobs : public JobStarter {
public:
    struct Started {
        JobKind kind;
        StationData block;
    };

    void StartJob(JobKind kind, const StationData& block) override { m_started.push_back({kind, block}); }

    const std::vector<Started>& Jobs() const { return m_started; }
    std::vector<JobKind> Kinds() const
    {
        std::vector<JobKind> kinds;
        for (const Started& job : m_started)
            kinds.push_back(job.kind);
        return kinds;
    }
    void Clear() { m_started.clear(); }

private:
    std::vector<Started> m_started;
};
