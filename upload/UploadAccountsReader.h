#pragma once

#include "upload/UploadAccount.h"

#include "settings/RevealPassword.h"

#include <QString>

#include <vector>

// The upload accounts Main.ini keeps, one per registered service in use, in
// the registry's order, each read by its service's description (Weather
// Underground or the custom server, as [Up] Type chooses; Weathercloud;
// WeatherBug).
std::vector<UploadAccount> ReadUploadAccounts(const QString& mainIniPath, const RevealPassword& reveal);
