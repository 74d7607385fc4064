#pragma once

#include "tools/simulator/ConsoleSimulator.h"

#include <QString>

struct DiscoveryOptions;
struct LinkOptions;
class StationLink;

// The simulated console of a demo run, inside the program on loopback, with
// demo weather: discovery asks it alone, and the demo's data folder is its
// own, so the user's real settings and history stay untouched. The window
// and the station service run their demo on it alike.
class DemoConsole {
public:
    DemoConsole();

    // Starts the console; false when its sockets cannot be bound.
    bool Start();
    // Points the link's and discovery's ports at the console.
    void Configure(LinkOptions& link, DiscoveryOptions& discovery) const;
    // Discovery asks from loopback, so nothing goes to the network.
    static void ChooseLoopback(StationLink& link);
    // Before start-up: a first demo run speaks English and knows its console,
    // and the console keeps its memory in the folder, so that the next run
    // continues the same console.
    void PrepareDataFolder(const QString& dataDir);

    // The demo's own data folder beside the user's.
    static QString DemoDataDirectory();

private:
    ConsoleSimulator m_console;
};
