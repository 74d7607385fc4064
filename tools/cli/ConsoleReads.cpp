#include "tools/cli/ConsoleReads.h"

#include "link/ConsoleReader.h"
#include "station/Decoders.h"
#include "station/StationData.h"

#include <array>

LiveReads ReadLive(ConsoleReader& reader, StationData& block, QTextStream& err)
{
    LiveReads reads;
    reads.current = reader.ReadCurrent(block);
    if (!reads.current)
        err << "skyrill-cli: the console did not deliver its current readings\n";
    reads.records = reader.RefreshRecordSets(block);
    if (!reads.records)
        err << "skyrill-cli: the console did not deliver all of its records\n";
    reads.settings = ReadSettings(reader, block, err);
    return reads;
}

bool ReadSettings(ConsoleReader& reader, StationData& block, QTextStream& err)
{
    std::array<std::uint8_t, kSettingsImageSize> image{};
    if (!reader.ReadSettingsImage(image)) {
        err << "skyrill-cli: the console did not deliver its settings\n";
        return false;
    }
    DecodeSettingsImage(image, block);
    return true;
}
