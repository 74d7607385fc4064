#pragma once

#include <stop_token>

// What the polling worker asks of the console. Each step reads into the
// document's station data and publishes what it read (never holding the
// data's lock while it waits for the console); each returns false when the
// console did not deliver.
class PollingSteps {
public:
    virtual ~PollingSteps() = default;

    virtual bool ReadCurrent() = 0;
    virtual bool RefreshRecordSets() = 0;
    virtual bool ReadStationSettings() = 0;
    // Stops early (false) on a stop request; what it stored stays consistent.
    virtual bool DownloadHistory(const std::stop_token& stop) = 0;
};
