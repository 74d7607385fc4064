#include "tools/cli/CliCommand.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/ErrorStreamBoxes.h"

#include "link/ConsoleReader.h"
#include "link/StationLink.h"
#include "store/CBrelvaneDoc.h"
#include "store/LinkHistoryConsole.h"

#include <QDir>

namespace {

const QString kDataDir = QStringLiteral("data-dir");
const QString kAddress = QStringLiteral("address");
const QString kPort = QStringLiteral("port");

} // namespace

int RunDownload(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.addOptions({
        {kDataDir, QStringLiteral("The folder of Tallowfen.db and Main.ini."), QStringLiteral("DIR")},
        {kAddress, QStringLiteral("The console's IPv4 address."), QStringLiteral("A")},
        {kPort, QStringLiteral("The console's TCP port."), QStringLiteral("N"), QStringLiteral("45000")},
    });
    if (!CommandLine::Parse(parser, arguments, err))
        return kExitUsage;
    const auto port = CommandLine::Port(parser, kPort, err);
    if (!port)
        return kExitUsage;
    if (!parser.isSet(kDataDir) || !parser.isSet(kAddress)) {
        err << "skyrill-cli: download needs --data-dir and --address\n";
        return kExitUsage;
    }

    const QString dataDirectory = parser.value(kDataDir);
    QDir().mkpath(dataDirectory);
    ErrorStreamBoxes boxes(err);
    CBrelvaneDoc document(dataDirectory, boxes);

    StationLink link({.consolePort = *port});
    link.SetCurrentAddress(parser.value(kAddress));
    if (!link.ConnectStation()) {
        err << "skyrill-cli: cannot connect to " << parser.value(kAddress) << ':' << *port << '\n';
        return kExitFailure;
    }
    ConsoleReader reader(link);
    // As the program does before a download: the live pressures give the
    // relative pressure of the records, the settings the units stored with them.
    StationData live = document.Snapshot();
    if (!reader.ReadCurrent(live) || document.ReadStationSettings(reader) != 1) {
        err << "skyrill-cli: the console did not deliver its current readings and settings\n";
        return kExitFailure;
    }
    document.StationDataShared().Modify([&live](StationData& data) {
        data.Current = live.Current;
        data.LiveRelPressure = live.LiveRelPressure;
        data.LiveAbsPressure = live.LiveAbsPressure;
    });

    LinkHistoryConsole history(link, reader);
    const int downloaded = document.DownloadHistory(history);
    const StationData block = document.Snapshot();
    if (downloaded == 0) {
        err << "skyrill-cli: the download stopped early after " << block.Download.FetchedCount
            << " records; nothing was stored\n";
        return kExitFailure;
    }
    out << "fetched " << block.Download.FetchedCount << " records, rain sums of " << block.Download.RainDoneCount
        << '\n';
    out << "stored into " << QDir::toNativeSeparators(document.DatabasePath()) << '\n';
    out << "position: page " << block.Params.m_nPage << ", record " << block.Params.m_nPage_Record << '\n';
    out.flush();
    return kExitOk;
}
