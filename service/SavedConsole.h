#pragma once

#include <QString>

class PollingWorker;
class StationDiscovery;
class StationLink;

// The console Main.ini remembers, as the window and the station service
// both find it.
namespace SavedConsole {

// Every console the link connects to is remembered in Main.ini (its name and address).
void RememberConnectedConsoles(StationLink& link, const QString& settingsPath);

// Starts the link: the remembered address is tried before discovery has
// heard anything, then discovery runs (asking for the remembered name) and
// starts the polling worker.
void StartLink(StationLink& link, StationDiscovery& discovery, PollingWorker& worker, const QString& settingsPath);

} // namespace SavedConsole
