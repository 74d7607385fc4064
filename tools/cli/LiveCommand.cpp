#include "tools/cli/CliCommand.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/LiveReport.h"

#include "link/ConsoleReader.h"
#include "link/StationLink.h"
#include "station/Decoders.h"
#include "station/StationData.h"

#include <array>
#include <chrono>

namespace {

const QString kAddress = QStringLiteral("address");
const QString kPort = QStringLiteral("port");

} // namespace

int RunLive(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.addOptions({
        {kAddress, QStringLiteral("The console's IPv4 address."), QStringLiteral("A")},
        {kPort, QStringLiteral("The console's TCP port."), QStringLiteral("N"), QStringLiteral("45000")},
    });
    if (!CommandLine::Parse(parser, arguments, err))
        return kExitUsage;
    const auto port = CommandLine::Port(parser, kPort, err);
    if (!port)
        return kExitUsage;
    if (!parser.isSet(kAddress)) {
        err << "skyrill-cli: live needs --address\n";
        return kExitUsage;
    }

    StationLink link({.consolePort = *port});
    link.SetCurrentAddress(parser.value(kAddress));
    if (!link.ConnectStation()) {
        err << "skyrill-cli: cannot connect to " << parser.value(kAddress) << ':' << *port << '\n';
        return kExitFailure;
    }
    ConsoleReader reader(link);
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
