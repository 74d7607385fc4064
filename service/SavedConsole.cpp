#include "service/SavedConsole.h"

#include "link/ConsoleAddress.h"
#include "link/PollingWorker.h"
#include "link/StationDiscovery.h"
#include "link/StationLink.h"
#include "settings/ChosenStation.h"

void SavedConsole::RememberConnectedConsoles(StationLink& link, const QString& settingsPath)
{
    link.Directory().SetRememberStation([settingsPath](const QString& name, const QString& address) {
        ChosenStation::Remember(settingsPath, name);
        ChosenStation::RememberAddress(settingsPath, address);
    });
}

void SavedConsole::StartLink(StationLink& link, StationDiscovery& discovery, PollingWorker& worker,
                             const QString& settingsPath)
{
    if (const auto address
        = ConsoleAddress::Parse(ChosenStation::ReadAddress(settingsPath), link.Options().consolePort))
        link.Directory().UseRememberedAddress(*address, ChosenStation::Read(settingsPath));
    discovery.Start([settingsPath] { return ChosenStation::Read(settingsPath); }, [&worker] { worker.Start(); });
}
