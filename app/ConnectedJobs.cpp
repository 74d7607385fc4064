#include "app/ConnectedJobs.h"

#include "widgets/DialogBoxes.h"

ConnectedJobs::ConnectedJobs(JobStarter& jobs, std::function<bool()> connected, MessageBoxes& boxes,
                             QString notConnectedText)
    : m_jobs(jobs)
    , m_connected(std::move(connected))
    , m_boxes(boxes)
    , m_notConnectedText(std::move(notConnectedText))
{
}

void ConnectedJobs::StartJob(JobKind kind, const StationData& block)
{
    if (!m_connected()) {
        DialogBoxes::Warn(m_boxes, m_notConnectedText);
        return;
    }
    m_jobs.StartJob(kind, block);
}
