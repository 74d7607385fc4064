#pragma once

#include <stop_token>

struct StationData;

// What the polling worker asks of the console, each on a copy of the station
// data that the worker publishes afterwards. Each returns false when the
// console did not deliver.
class PollingSteps {
public:
    virtual ~PollingSteps() = default;

    virtual bool ReadCurrent(StationData& block) = 0;
    virtual bool RefreshRecordSets(StationData& block) = 0;
    virtual bool ReadStationSettings(StationData& block) = 0;
    // Stops early (false) on a stop request; what it stored stays consistent.
    virtual bool DownloadHistory(StationData& block, const std::stop_token& stop) = 0;
};
