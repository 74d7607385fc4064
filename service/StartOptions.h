#pragma once

#include "link/ConsoleAddress.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

#include <optional>
#include <variant>

// The start options the window and the station service share, so that both
// read a data folder, a console and the demo alike.
namespace StartOptions {

QCommandLineOption DataDir();
QCommandLineOption Console();
QCommandLineOption Demo();

// The console --console names: nothing when it is not given, or the text
// that says why a given one cannot be used.
std::variant<std::optional<ConsoleAddress>, QString> ParseConsole(const QCommandLineParser& parser);

} // namespace StartOptions
