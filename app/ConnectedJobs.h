#pragma once

#include "link/JobStarter.h"

#include <QString>

#include <functional>

class MessageBoxes;

// The console jobs, started only while a console answers: without one a job
// could only end in "Failure", so the user is told what is missing instead.
class ConnectedJobs : public JobStarter {
public:
    ConnectedJobs(JobStarter& jobs, std::function<bool()> connected, MessageBoxes& boxes, QString notConnectedText);

    void StartJob(JobKind kind, const StationData& block) override;

private:
    JobStarter& m_jobs;
    const std::function<bool()> m_connected;
    MessageBoxes& m_boxes;
    const QString m_notConnectedText;
};
