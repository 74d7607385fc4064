#pragma once

#include "upload/UploadAccount.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// Turns a stored Password value into the password in the clear; nothing when
// a protected value cannot be opened. (The password vault of the dialogs.)
using RevealPassword = std::function<std::optional<QString>(const QString& stored)>;

// The upload accounts Main.ini keeps, one per registered service in use, in
// the registry's order, each read by its service's description (Weather
// Underground or the custom server, as [Up] Type chooses; Weathercloud;
// WeatherBug).
std::vector<UploadAccount> ReadUploadAccounts(const QString& mainIniPath, const RevealPassword& reveal);
