#pragma once

#include "app/CBrelvaneApp.h"
#include "service/DemoConsole.h"

#include <QString>

// The window against the simulated console of the demo (see DemoConsole).
class DemoSession {
public:
    // Starts the console; false when its sockets cannot be bound.
    bool Start() { return m_console.Start(); }
    // Points the link and discovery at the simulated console.
    void Configure(CBrelvaneApp::Environment& environment) const;
    // Before start-up: see DemoConsole::PrepareDataFolder.
    void PrepareDataFolder(const QString& dataDir) { m_console.PrepareDataFolder(dataDir); }
    // Once the first live values show, saves a picture of the main window to
    // path and ends the program (exit code 1 when that fails).
    static void SaveScreenshotWhenLive(CBrelvaneApp& program, const QString& path);

private:
    DemoConsole m_console;
};
