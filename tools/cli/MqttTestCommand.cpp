#include "tools/cli/CliCommand.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/ConsoleReads.h"

#include "link/ConsoleReader.h"
#include "link/StationLink.h"
#include "mqtt/HomeAssistantDiscovery.h"
#include "mqtt/MqttPublisher.h"
#include "mqtt/MqttSettings.h"
#include "settings/PasswordVault.h"
#include "station/StationData.h"

#include <QDateTime>
#include <QDir>

namespace {

constexpr auto kConnectTimeout = std::chrono::seconds(15);
constexpr auto kDeliveryTimeout = std::chrono::seconds(15);

// A live read of the console, or nothing (err is told).
std::optional<StationData> ReadConsole(const QCommandLineParser& parser, QTextStream& err)
{
    const auto console = CommandLine::Console(parser, err);
    if (!console)
        return std::nullopt;
    const auto link = CommandLine::ConnectConsole(*console, err);
    if (!link)
        return std::nullopt;
    ConsoleReader reader(*link);
    StationData block;
    if (!ReadLive(reader, block, err).current)
        return std::nullopt;
    return block;
}

} // namespace

QList<QCommandLineOption> MqttTestOptions()
{
    return QList<QCommandLineOption>{CommandLine::DataDirOption()} + CommandLine::ConsoleOptions();
}

int RunMqttTest(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.addOptions(MqttTestOptions());
    if (!CommandLine::Parse(parser, arguments, err))
        return kExitUsage;
    const std::optional<QString> dataDirectory = CommandLine::DataDirectory(parser, QStringLiteral("mqtt-test"), err);
    if (!dataDirectory)
        return kExitUsage;
    const bool withConsole = parser.isSet(CommandLine::kConsole) || parser.isSet(CommandLine::kAddress);
    std::optional<StationData> block;
    if (withConsole && !(block = ReadConsole(parser, err)))
        return kExitFailure;

    const QString iniPath = CommandLine::SettingsPath(*dataDirectory);
    // The password as the window keeps it: protected with the user's key (a demo folder's own).
    const PasswordVault vault(PasswordVault::KeyFilePathFor(*dataDirectory));
    MqttPublisherOptions options
        = ReadPublisherOptions(iniPath, [&vault](const QString& stored) { return vault.Reveal(stored); });
    options.ownsAvailability = false;
    if (options.settings.host.isEmpty()) {
        err << "skyrill-cli: no [MQTT] Host in " << QDir::toNativeSeparators(iniPath) << '\n';
        return kExitFailure;
    }
    if (!options.settings.enabled)
        out << "[MQTT] Enabled is not 1: the window does not publish; testing the settings anyway\n";
    options.settings.enabled = true;

    MqttPublisher publisher(options);
    publisher.Start();
    publisher.WaitSettled(kConnectTimeout);
    const MqttStatus status = publisher.Status();
    out << MqttStatusText(status) << '\n';
    if (status.state != MqttState::Connected)
        return kExitFailure;

    const MqttSettings& settings = options.settings;
    if (block)
        publisher.OnLiveRead(*block, QDateTime::currentDateTimeUtc());
    if (!publisher.WaitDelivered(kDeliveryTimeout)) {
        err << "skyrill-cli: the broker did not take every message in time\n";
        return kExitFailure;
    }
    if (settings.discovery)
        out << "published " << DiscoveryMessages(settings, options.device).size() << " discovery configs under "
            << settings.discoveryPrefix << "/sensor/\n";
    else
        out << "[MQTT] Discovery is 0: no discovery configs\n";
    if (block)
        out << "published one state to " << settings.StateTopic() << '\n';
    else
        out << "no --console given: no state published\n";
    out.flush();
    return kExitOk;
}
