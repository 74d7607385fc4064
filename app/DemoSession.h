#pragma once

#include "app/CBrelvaneApp.h"
#include "tools/simulator/ConsoleSimulator.h"

#include <QString>

// The program against a simulated console with demo weather on loopback: the
// console runs inside the program, discovery asks it alone, and its data
// folder is its own, so the user's real settings and history stay untouched.
class DemoSession {
public:
    DemoSession();

    // Starts the console; false when its sockets cannot be bound.
    bool Start();
    // Points the link and discovery at the simulated console.
    void Configure(CBrelvaneApp::Environment& environment) const;
    // Before start-up: a first demo run speaks English and knows its console,
    // and the console keeps its memory in the folder, so that the next run
    // continues the same console.
    void PrepareDataFolder(const QString& dataDir);
    // Once the first live values show, saves a picture of the main window to
    // path and ends the program (exit code 1 when that fails).
    static void SaveScreenshotWhenLive(CBrelvaneApp& program, const QString& path);

private:
    ConsoleSimulator m_console;
};
