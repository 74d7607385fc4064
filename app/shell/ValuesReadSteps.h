#pragma once

#include "link/PollingSteps.h"

#include <atomic>

// The polling steps, counting the live reads that delivered all the
// console's values. Until the first, the dialogs that show them would show
// zeros; each later one may bring what a dialog's job changed.
class ValuesReadSteps : public PollingSteps {
public:
    explicit ValuesReadSteps(PollingSteps& steps) : m_steps(steps) { }

    // Any thread.
    int CompleteReads() const { return m_completeReads.load(); }

    bool ReadCurrent() override { return m_steps.ReadCurrent(); }
    bool RefreshRecordSets() override { return m_steps.RefreshRecordSets(); }
    // The last step of a live read, run only after the others delivered.
    bool ReadStationSettings() override
    {
        const bool read = m_steps.ReadStationSettings();
        if (read)
            ++m_completeReads;
        return read;
    }
    bool DownloadHistory(const std::stop_token& stop) override { return m_steps.DownloadHistory(stop); }

private:
    PollingSteps& m_steps;
    std::atomic<int> m_completeReads{0};
};
