#pragma once

#include "link/ConsoleAddress.h"
#include "service/ServiceLog.h"
#include "web/HttpAddress.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>
#include <variant>

// What skyrilld's command line asks of this run.
struct ServiceOptions {
    QString dataDir;                       // --data-dir: instead of the per-user data folder
    std::optional<ConsoleAddress> console; // --console HOST[:PORT]: this console, without searching for it
    QString bindAddress;                   // --bind: look for consoles from this local address
    bool demo = false;                     // --demo: against a simulated console, with data of its own
    LogLevel logLevel = LogLevel::Info;    // --log-level
    std::optional<HttpAddress> http;       // --http ADDR:PORT: the web page and JSON API there

    // The exit codes of skyrill-cli: 0 done, 1 the console or the database failed, 2 bad usage.
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailure = 1;
    static constexpr int kExitUsage = 2;

    // The options, or the exit code of a run that ends at once: after the
    // help text or the version (0), or a command line that cannot be understood (2).
    static std::variant<ServiceOptions, int> Parse(const QStringList& arguments, QTextStream& out, QTextStream& err);
};
