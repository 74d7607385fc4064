#include "tools/cli/CommandLine.h"

#include "link/StationLink.h"

namespace CommandLine {

QList<QCommandLineOption> ConsoleOptions()
{
    return {
        {kAddress, QStringLiteral("The console's IPv4 address."), QStringLiteral("A")},
        {kConsolePort, QStringLiteral("The console's TCP port."), QStringLiteral("N"), QStringLiteral("45000")},
    };
}

std::unique_ptr<StationLink> ConnectConsole(const QCommandLineParser& parser, quint16 port, QTextStream& err)
{
    auto link = std::make_unique<StationLink>(LinkOptions{.consolePort = port});
    link->Directory().SetCurrentAddress(parser.value(kAddress));
    const ConnectResult connected = link->ConnectStation();
    if (connected)
        return link;
    err << "skyrill-cli: " << connected.Describe() << '\n';
    return nullptr;
}

bool Parse(QCommandLineParser& parser, const QStringList& arguments, QTextStream& err)
{
    // The parser skips the first argument as the program's name.
    if (parser.parse(QStringList{QStringLiteral("skyrill-cli")} + arguments) && parser.positionalArguments().isEmpty())
        return true;
    err << "skyrill-cli: "
        << (parser.errorText().isEmpty() ? QStringLiteral("unexpected argument ") + parser.positionalArguments().join(u' ')
                                         : parser.errorText())
        << '\n';
    return false;
}

std::optional<quint16> Port(const QCommandLineParser& parser, const QString& option, QTextStream& err)
{
    bool ok = false;
    const uint port = parser.value(option).toUInt(&ok);
    if (ok && port <= 0xFFFF)
        return static_cast<quint16>(port);
    err << "skyrill-cli: --" << option << " wants a port number, not " << parser.value(option) << '\n';
    return std::nullopt;
}

std::optional<double> Seconds(const QCommandLineParser& parser, const QString& option, QTextStream& err)
{
    bool ok = false;
    const double seconds = parser.value(option).toDouble(&ok);
    if (ok && seconds >= 0.0)
        return seconds;
    err << "skyrill-cli: --" << option << " wants seconds, not " << parser.value(option) << '\n';
    return std::nullopt;
}

} // namespace CommandLine
