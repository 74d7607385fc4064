#pragma once

#include <QStringList>
#include <QTextStream>

// Runs skyrill-cli with its arguments (without the program's name): the
// usage and version requests, help on one command, or the command named.
// Returns the exit code.
int RunCli(const QStringList& arguments, QTextStream& out, QTextStream& err);
