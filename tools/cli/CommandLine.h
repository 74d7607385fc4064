#pragma once

#include <QCommandLineParser>
#include <QTextStream>

#include <memory>
#include <optional>

class StationLink;

// Small helpers the commands share for their options.
namespace CommandLine {

// Parses the command's arguments; on an error tells err and returns false.
bool Parse(QCommandLineParser& parser, const QStringList& arguments, QTextStream& err);

// The option's value as a port (0..65535); a bad value is reported to err.
std::optional<quint16> Port(const QCommandLineParser& parser, const QString& option, QTextStream& err);

// The option's value as seconds (fractions allowed, not negative).
std::optional<double> Seconds(const QCommandLineParser& parser, const QString& option, QTextStream& err);

// --address A and --port N: the console a command talks to.
inline const QString kAddress = QStringLiteral("address");
inline const QString kConsolePort = QStringLiteral("port");
QList<QCommandLineOption> ConsoleOptions();

// A link to the console the options name, connected; nothing when the
// console does not answer (err is told).
std::unique_ptr<StationLink> ConnectConsole(const QCommandLineParser& parser, quint16 port, QTextStream& err);

} // namespace CommandLine
