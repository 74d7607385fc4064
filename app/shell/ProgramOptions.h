#pragma once

#include "link/ConsoleAddress.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// What the command line asks of this run.
struct ProgramOptions {
    QString dataDir;        // --data-dir: instead of the per-user data folder
    QString bindAddress;    // --bind: this local address instead of asking with the adapter picker
    bool demo = false;      // --demo: against a simulated console, with data of its own
    QString screenshotPath; // --screenshot FILE (with --demo): save the window once live values show, then end
    std::optional<ConsoleAddress> console; // --console HOST[:PORT]: this console, without searching for it

    // An empty --data-dir ends the run with this code, as the command-line tool refuses it.
    static constexpr int kEmptyDataDirExit = 2;

    // The options, or the exit code of a run that ends at once: after the
    // help text (0), a command line that cannot be understood (1) or an
    // empty --data-dir (kEmptyDataDirExit).
    static std::variant<ProgramOptions, int> Parse(const QStringList& arguments);
};
