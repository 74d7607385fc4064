#pragma once

#include <QCommandLineParser>
#include <QTextStream>

#include <optional>

// Small helpers the commands share for their options.
namespace CommandLine {

// Parses the command's arguments; on an error tells err and returns false.
bool Parse(QCommandLineParser& parser, const QStringList& arguments, QTextStream& err);

// The option's value as a port (0..65535); a bad value is reported to err.
std::optional<quint16> Port(const QCommandLineParser& parser, const QString& option, QTextStream& err);

// The option's value as seconds (fractions allowed, not negative).
std::optional<double> Seconds(const QCommandLineParser& parser, const QString& option, QTextStream& err);

} // namespace CommandLine
