#pragma once

#include "link/ConsoleReader.h"
#include "link/PollingSteps.h"

#include <functional>

class StationLink;

// The polling worker's steps as the program runs them: the console reader
// for the live values, records and settings, and the record store's history
// download.
class ConsolePollingSteps : public PollingSteps {
public:
    using Download = std::function<bool(StationData& block, const std::stop_token& stop)>;

    ConsolePollingSteps(StationLink& link, Download download, RetryWaits waits = {});

    bool ReadCurrent(StationData& block) override;
    bool RefreshRecordSets(StationData& block) override;
    bool ReadStationSettings(StationData& block) override;
    bool DownloadHistory(StationData& block, const std::stop_token& stop) override;

private:
    ConsoleReader m_reader;
    Download m_download;
};
