#include "tools/cli/CommandLine.h"

#include "link/StationLink.h"
#include "settings/MainIni.h"
#include "store/DatabaseNames.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace CommandLine {

QList<QCommandLineOption> ConsoleOptions()
{
    return {
        {kConsole, QStringLiteral("The console as HOST[:PORT], e.g. 192.168.1.20:45000."),
         QStringLiteral("HOST[:PORT]")},
        {kAddress, QStringLiteral("The console's IPv4 address (instead of --console)."), QStringLiteral("A")},
        {kConsolePort, QStringLiteral("The console's TCP port, with --address."), QStringLiteral("N"),
         QString::number(kDefaultConsolePort)},
    };
}

std::optional<ConsoleAddress> Console(const QCommandLineParser& parser, QTextStream& err)
{
    if (parser.isSet(kConsole) == parser.isSet(kAddress)) {
        err << "skyrill-cli: name the console with either --console HOST[:PORT] or --address A\n";
        return std::nullopt;
    }
    if (parser.isSet(kConsole)) {
        auto console = ConsoleAddress::Parse(parser.value(kConsole), kDefaultConsolePort);
        if (!console)
            err << "skyrill-cli: --console wants an IPv4 address and a port 1..65535, not " << parser.value(kConsole)
                << '\n';
        return console;
    }
    const auto port = Port(parser, kConsolePort, err);
    if (!port)
        return std::nullopt;
    auto console = ConsoleAddress::Parse(parser.value(kAddress), *port);
    if (!console)
        err << "skyrill-cli: --address wants an IPv4 address and --port a port 1..65535\n";
    return console;
}

std::unique_ptr<StationLink> LinkTo(const ConsoleAddress& console, std::chrono::milliseconds answerTimeout)
{
    auto link = std::make_unique<StationLink>(
        LinkOptions{.consolePort = console.port, .receiveTimeout = answerTimeout, .connectTimeout = answerTimeout});
    link->ChooseAddress(console);
    return link;
}

bool Connect(StationLink& link, QTextStream& err)
{
    const ConnectResult connected = link.ConnectStation();
    if (!connected)
        err << "skyrill-cli: " << connected.Describe() << '\n';
    return static_cast<bool>(connected);
}

std::unique_ptr<StationLink> ConnectConsole(const ConsoleAddress& console, QTextStream& err)
{
    auto link = LinkTo(console);
    return Connect(*link, err) ? std::move(link) : nullptr;
}

bool Parse(QCommandLineParser& parser, const QStringList& arguments, QTextStream& err, Positionals positionals)
{
    // The parser skips the first argument as the program's name.
    if (parser.parse(QStringList{QStringLiteral("skyrill-cli")} + arguments)
        && (positionals == Positionals::Allowed || parser.positionalArguments().isEmpty()))
        return true;
    err << "skyrill-cli: "
        << (parser.errorText().isEmpty()
                ? QStringLiteral("unexpected argument ") + parser.positionalArguments().join(u' ')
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

QCommandLineOption DataDirOption()
{
    return {kDataDir, QStringLiteral("The folder of Tallowfen.db and Main.ini."), QStringLiteral("DIR")};
}

std::optional<QString> DataDirectory(const QCommandLineParser& parser, const QString& command, QTextStream& err)
{
    if (!parser.isSet(kDataDir)) {
        err << "skyrill-cli: " << command << " needs --data-dir\n";
        return std::nullopt;
    }
    // An empty folder would be read as the filesystem root by some paths and
    // as the current folder by others: neither is what was meant.
    const QString folder = parser.value(kDataDir);
    if (folder.trimmed().isEmpty()) {
        err << "skyrill-cli: --data-dir is empty: name the folder of Tallowfen.db\n";
        return std::nullopt;
    }
    return folder;
}

QString DatabasePath(const QString& dataDirectory)
{
    return QDir(dataDirectory).filePath(QString::fromLatin1(DatabaseNames::kDatabaseFileName));
}

QString SettingsPath(const QString& dataDirectory)
{
    return QDir(dataDirectory).filePath(MainIni::kFileName);
}

std::optional<QString> ExistingDatabasePath(const QString& dataDirectory, QTextStream& err)
{
    QString path = DatabasePath(dataDirectory);
    if (QFileInfo::exists(path))
        return path;
    err << "skyrill-cli: no history database in " << dataDirectory << '\n';
    return std::nullopt;
}

namespace {

// A day: more than any wait these commands take, and far from the limits of a clock's duration.
constexpr double kLongestSeconds = 24 * 60 * 60;

} // namespace

std::optional<double> Seconds(const QCommandLineParser& parser, const QString& option, QTextStream& err)
{
    bool ok = false;
    const double seconds = parser.value(option).toDouble(&ok);
    // inf and nan read as numbers too: neither is a time to wait.
    if (ok && std::isfinite(seconds) && seconds >= 0.0 && seconds <= kLongestSeconds)
        return seconds;
    err << "skyrill-cli: --" << option << " wants seconds, not " << parser.value(option) << '\n';
    return std::nullopt;
}

} // namespace CommandLine
