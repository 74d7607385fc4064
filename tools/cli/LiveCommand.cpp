#include "tools/cli/CliCommand.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/LiveReport.h"

#include "link/ConsoleReader.h"
#include "link/StationLink.h"
#include "station/Decoders.h"
#include "station/StationData.h"

#include <array>
#include <chrono>

QList<QCommandLineOption> LiveOptions() { return CommandLine::ConsoleOptions(); }

int RunLive(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.addOptions(LiveOptions());
    if (!CommandLine::Parse(parser, arguments, err))
        return kExitUsage;
    const auto console = CommandLine::Console(parser, err);
    if (!console)
        return kExitUsage;

    const auto link = CommandLine::ConnectConsole(*console, err);
    if (!link)
        return kExitFailure;
    ConsoleReader reader(*link);
    StationData block;
    std::array<std::uint8_t, kSettingsImageSize> image{};
    bool complete = true;
    if (!reader.ReadCurrent(block)) {
        err << "skyrill-cli: the console did not deliver its current readings\n";
        complete = false;
    }
    if (!reader.RefreshRecordSets(block)) {
        err << "skyrill-cli: the console did not deliver all of its records\n";
        complete = false;
    }
    if (reader.ReadSettingsImage(image)) {
        DecodeSettingsImage(image, block);
    } else {
        err << "skyrill-cli: the console did not deliver its settings\n";
        complete = false;
    }
    WriteLiveReport(block, out);
    out.flush();
    return complete ? kExitOk : kExitFailure;
}
