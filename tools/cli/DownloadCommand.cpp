#include "tools/cli/CliCommand.h"
#include "tools/cli/CommandLine.h"

#include "link/ConsoleReader.h"
#include "link/StationLink.h"
#include "station/Decoders.h"
#include "station/MessageBoxes.h"
#include "store/CBrelvaneDoc.h"
#include "store/LinkHistoryConsole.h"

#include <QDir>

#include <array>

namespace {

const QString kDataDir = QStringLiteral("data-dir");
const QString kAddress = QStringLiteral("address");
const QString kPort = QStringLiteral("port");

// The store's message boxes, as lines on the error stream.
class ErrorStreamBoxes : public MessageBoxes {
public:
    explicit ErrorStreamBoxes(QTextStream& err)
        : m_err(err)
    {
    }

    BoxResult Show(const MessageBoxRequest& request) override
    {
        m_err << "skyrill-cli: " << request.text << '\n';
        m_err.flush();
        return request.defaultButton;
    }

private:
    QTextStream& m_err;
};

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
    StationData block = document.Snapshot();
    // As the program does before a download: the live pressures give the
    // relative pressure of the records, the settings the units stored with them.
    std::array<std::uint8_t, kSettingsImageSize> image{};
    if (!reader.ReadCurrent(block) || !reader.ReadSettingsImage(image)) {
        err << "skyrill-cli: the console did not deliver its current readings and settings\n";
        return kExitFailure;
    }
    DecodeSettingsImage(image, block);

    LinkHistoryConsole history(link, reader);
    const int downloaded = document.DownloadHistory(block, history);
    document.StationDataShared().Publish(block);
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
