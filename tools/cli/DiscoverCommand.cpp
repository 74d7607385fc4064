#include "tools/cli/CliCommand.h"
#include "tools/cli/CommandLine.h"

#include "link/StationDiscovery.h"
#include "link/StationLink.h"

#include <QHostAddress>

#include <chrono>
#include <thread>

namespace {

const QString kBind = QStringLiteral("bind");
const QString kBroadcast = QStringLiteral("broadcast");
const QString kPort = QStringLiteral("port");
const QString kLocalPort = QStringLiteral("local-port");
const QString kTimeout = QStringLiteral("timeout");

// Chooses the adapter to ask from; false (told to err) when there is none to use.
bool ChooseAdapter(StationLink& link, const QCommandLineParser& parser, QTextStream& err)
{
    link.Directory().EnumerateAdapters();
    const QStringList adapters = link.Directory().AdapterAddresses();
    const QString bind = parser.isSet(kBind) ? parser.value(kBind) : adapters.value(0);
    if (parser.isSet(kBroadcast)) {
        bool parsed = false;
        const std::uint32_t broadcast = QHostAddress(parser.value(kBroadcast)).toIPv4Address(&parsed);
        if (!parsed) {
            err << "skyrill-cli: --broadcast wants an IPv4 address, not " << parser.value(kBroadcast) << '\n';
            return false;
        }
        link.Directory().SetAdapterTable({{bind}, {broadcast}});
        link.Directory().ChooseAdapter(bind, 0);
        return true;
    }
    const auto index = adapters.indexOf(bind);
    if (index < 0) {
        err << "skyrill-cli: no local adapter has the address " << (bind.isEmpty() ? QStringLiteral("(none)") : bind)
            << '\n';
        return false;
    }
    link.Directory().ChooseAdapter(bind, static_cast<int>(index));
    return true;
}

} // namespace

QList<QCommandLineOption> DiscoverOptions()
{
    return {
        {kBind, QStringLiteral("Local address to ask from (default: the first adapter's)."), QStringLiteral("ADDR")},
        {kBroadcast, QStringLiteral("Where to send the request (default: the adapter's broadcast address)."),
         QStringLiteral("ADDR")},
        {kPort, QStringLiteral("Port the consoles listen on."), QStringLiteral("N"), QStringLiteral("46000")},
        {kLocalPort, QStringLiteral("Port the replies come back to (0: any)."), QStringLiteral("N"),
         QStringLiteral("43210")},
        {kTimeout, QStringLiteral("Seconds to wait for replies."), QStringLiteral("S"), QStringLiteral("3")},
    };
}

int RunDiscover(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.addOptions(DiscoverOptions());
    if (!CommandLine::Parse(parser, arguments, err))
        return kExitUsage;
    const auto port = CommandLine::Port(parser, kPort, err);
    const auto localPort = CommandLine::Port(parser, kLocalPort, err);
    const auto timeout = CommandLine::Seconds(parser, kTimeout, err);
    if (!port || !localPort || !timeout)
        return kExitUsage;

    StationLink link;
    if (!ChooseAdapter(link, parser, err))
        return kExitFailure;
    StationDiscovery discovery(link, {.consolePort = *port, .localPort = *localPort});
    if (!discovery.OpenDiscoverySocket()) {
        err << "skyrill-cli: cannot listen on " << link.Directory().BindAddress() << ':' << *localPort << '\n';
        return kExitFailure;
    }
    discovery.StartReceiver();
    if (!discovery.SendDiscovery()) {
        err << "skyrill-cli: the discovery request could not be sent\n";
        return kExitFailure;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(*timeout));
    discovery.Stop();

    const auto stations = link.Directory().Stations();
    for (const auto& [name, address] : stations)
        out << name << '\t' << address << '\n';
    out.flush();
    if (stations.empty()) {
        err << "skyrill-cli: no console answered\n";
        return kExitFailure;
    }
    return kExitOk;
}
