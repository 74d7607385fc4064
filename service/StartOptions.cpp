#include "service/StartOptions.h"

#include "link/LinkOptions.h"

namespace {

const QString kConsole = QStringLiteral("console");

} // namespace

QCommandLineOption StartOptions::DataDir()
{
    return {QStringLiteral("data-dir"), QStringLiteral("Keep the settings and the history database in <folder>."),
            QStringLiteral("folder")};
}

QCommandLineOption StartOptions::Console()
{
    return {kConsole,
            QStringLiteral("Talk to the console at <host[:port]> (an IPv4 address; port 45000 unless given) without "
                           "searching for it, and remember it for later starts."),
            QStringLiteral("host[:port]")};
}

QCommandLineOption StartOptions::Demo()
{
    return {QStringLiteral("demo"), QStringLiteral("Run against a simulated console, with a data folder of its own.")};
}

std::variant<std::optional<ConsoleAddress>, QString> StartOptions::ParseConsole(const QCommandLineParser& parser)
{
    if (!parser.isSet(kConsole))
        return std::optional<ConsoleAddress>{};
    if (auto address = ConsoleAddress::Parse(parser.value(kConsole), LinkOptions{}.consolePort))
        return address;
    return QStringLiteral("--console needs an IPv4 address, optionally followed by :PORT (1 to 65535), not \"%1\"")
        .arg(parser.value(kConsole));
}
