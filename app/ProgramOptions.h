#pragma once

#include <QString>
#include <QStringList>

#include <variant>

// What the command line asks of this run.
struct ProgramOptions {
    QString dataDir;        // --data-dir: instead of the per-user data folder
    QString bindAddress;    // --bind: this local address instead of asking with the adapter picker
    bool demo = false;      // --demo: against a simulated console, with data of its own
    QString screenshotPath; // --screenshot FILE (with --demo): save the window once live values show, then end

    // The options, or the exit code of a run that ends at once: after the
    // help text (0) or a command line that cannot be understood (1).
    static std::variant<ProgramOptions, int> Parse(const QStringList& arguments);
};
