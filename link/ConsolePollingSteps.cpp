#include "link/ConsolePollingSteps.h"

#include "station/Decoders.h"
#include "station/StationData.h"

#include <array>

ConsolePollingSteps::ConsolePollingSteps(StationLink& link, Download download, RetryWaits waits)
    : m_reader(link, waits), m_download(std::move(download))
{
}

bool ConsolePollingSteps::ReadCurrent(StationData& block)
{
    return m_reader.ReadCurrent(block);
}

bool ConsolePollingSteps::RefreshRecordSets(StationData& block)
{
    return m_reader.RefreshRecordSets(block);
}

bool ConsolePollingSteps::ReadStationSettings(StationData& block)
{
    // Decoded only when the whole image arrived: a partly read image would
    // turn the block's settings into garbage.
    std::array<std::uint8_t, kSettingsImageSize> image{};
    if (!m_reader.ReadSettingsImage(image))
        return false;
    DecodeSettingsImage(image, block);
    return true;
}

bool ConsolePollingSteps::DownloadHistory(StationData& block, const std::stop_token& stop)
{
    return m_download(block, stop);
}
