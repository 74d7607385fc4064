#pragma once

#include "link/ConsoleJob.h"
#include "link/SilentView.h"
#include "station/SharedStationData.h"
#include "tools/cli/JobOutcomeBoxes.h"

// What the dialogs' console jobs need when no window runs them: a document,
// boxes and a view of their own, none of them shown. The command tells the
// outcome in its own words.
class WindowlessJobs {
public:
    explicit WindowlessJobs(StationLink& link)
        : m_environment{.link = link,
                        .station = m_document,
                        .boxes = m_outcome,
                        .view = m_view,
                        .requestLiveRead = [] {},
                        .successText = {},
                        .failureText = {}}
    {
    }
    WindowlessJobs(const WindowlessJobs&) = delete;
    WindowlessJobs& operator=(const WindowlessJobs&) = delete;

    const JobEnvironment& Environment() const { return m_environment; }
    // Whether a job ended in failure.
    bool AnyFailed() const { return m_outcome.AnyFailed(); }

private:
    SharedStationData m_document;
    JobOutcomeBoxes m_outcome;
    SilentView m_view;
    const JobEnvironment m_environment; // refers to the members above
};
