#pragma once

#include "link/PollingSteps.h"

#include <atomic>

// The polling steps, noting whether a live read ever delivered all the
// console's values. Until then the dialogs that show them would show zeros.
class ValuesReadSteps : public PollingSteps {
public:
    explicit ValuesReadSteps(PollingSteps& steps) : m_steps(steps) {}

    // Any thread.
    bool ValuesRead() const { return m_valuesRead.load(); }

    bool ReadCurrent() override { return m_steps.ReadCurrent(); }
    bool RefreshRecordSets() override { return m_steps.RefreshRecordSets(); }
    // The last step of a live read, run only after the others delivered.
    bool ReadStationSettings() override
    {
        const bool read = m_steps.ReadStationSettings();
        if (read)
            m_valuesRead = true;
        return read;
    }
    bool DownloadHistory(const std::stop_token& stop) override { return m_steps.DownloadHistory(stop); }

private:
    PollingSteps& m_steps;
    std::atomic<bool> m_valuesRead{false};
};
