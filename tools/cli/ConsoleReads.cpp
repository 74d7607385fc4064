#include "tools/cli/ConsoleReads.h"

#include "link/ConsoleReader.h"
#include "station/Decoders.h"
#include "station/StationData.h"

#include <QStringList>

#include <array>

LiveReads ReadLive(ConsoleReader& reader, StationData& block, QTextStream& err)
{
    LiveReads reads;
    reads.current = reader.ReadCurrent(block);
    reads.records = reader.RefreshRecordSets(block);
    std::array<std::uint8_t, kSettingsImageSize> image{};
    reads.settings = reader.ReadSettingsImage(image);
    if (reads.settings)
        DecodeSettingsImage(image, block);
    // One failed read is one line, however many of its parts went missing.
    QStringList missing;
    if (!reads.current)
        missing.append(QStringLiteral("its current readings"));
    if (!reads.records)
        missing.append(QStringLiteral("all of its records"));
    if (!reads.settings)
        missing.append(QStringLiteral("its settings"));
    if (!missing.isEmpty())
        err << "skyrill-cli: the console did not deliver " << missing.join(QStringLiteral(", ")) << '\n';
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
