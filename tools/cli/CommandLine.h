#pragma once

#include "link/ConsoleAddress.h"
#include "link/LinkOptions.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <chrono>
#include <memory>
#include <optional>

class StationLink;

// Small helpers the commands share for their options.
namespace CommandLine {

// Parses the command's arguments; on an error tells err and returns false.
// Arguments that are no option are an error unless allowed.
enum class Positionals { Refused, Allowed };
bool Parse(QCommandLineParser& parser, const QStringList& arguments, QTextStream& err,
           Positionals positionals = Positionals::Refused);

// The option's value as a port (0..65535); a bad value is reported to err.
std::optional<quint16> Port(const QCommandLineParser& parser, const QString& option, QTextStream& err);

// The option's value as seconds: fractions allowed, not negative, at most a day;
// inf and nan refused.
std::optional<double> Seconds(const QCommandLineParser& parser, const QString& option, QTextStream& err);

// --data-dir DIR: the folder of the history database and Main.ini.
inline const QString kDataDir = QStringLiteral("data-dir");
QCommandLineOption DataDirOption();
// The folder a command that needs one was given; nothing when it was not (err is told).
std::optional<QString> DataDirectory(const QCommandLineParser& parser, const QString& command, QTextStream& err);
// The history database in a data folder.
QString DatabasePath(const QString& dataDirectory);
// The folder's Main.ini.
QString SettingsPath(const QString& dataDirectory);
// The same for a command that only reads or changes a database that is
// there: nothing when there is none (err is told).
std::optional<QString> ExistingDatabasePath(const QString& dataDirectory, QTextStream& err);

// --console HOST[:PORT], or --address A with --port N: the console a command talks to.
inline const QString kConsole = QStringLiteral("console");
inline const QString kAddress = QStringLiteral("address");
inline const QString kConsolePort = QStringLiteral("port");
inline constexpr quint16 kDefaultConsolePort = 45000;
QList<QCommandLineOption> ConsoleOptions();

// The console the options name; nothing when they name none or a bad one (err is told).
std::optional<ConsoleAddress> Console(const QCommandLineParser& parser, QTextStream& err);

// A link to the console, not yet connected, that waits answerTimeout for each answer.
std::unique_ptr<StationLink> LinkTo(const ConsoleAddress& console,
                                    std::chrono::milliseconds answerTimeout = LinkOptions{}.receiveTimeout);

// Connects the link; false when the console does not answer (err is told in one line).
bool Connect(StationLink& link, QTextStream& err);

// A link to the console, connected; nothing when the console does not answer.
std::unique_ptr<StationLink> ConnectConsole(const ConsoleAddress& console, QTextStream& err);

} // namespace CommandLine
