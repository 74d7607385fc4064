#pragma once

#include "upload/UploadAccount.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// Turns a stored Password value into the password in the clear; nothing when
// a protected value cannot be opened. (The password vault of the dialogs.)
using RevealPassword = std::function<std::optional<QString>(const QString& stored)>;

// The upload accounts Main.ini keeps: the one [Up] Type chooses (Weather
// Underground when "1", else the custom server), Weathercloud and WeatherBug.
//
// Weather Underground and Weathercloud are sent over TLS to port 443 (the
// stored port "80" is that of the plain protocol); WeatherBug over plain HTTP
// to ServerPort; the custom server over plain HTTP to Server:ServerPort, or
// over TLS when Server is written "https://host".
std::vector<UploadAccount> ReadUploadAccounts(const QString& mainIniPath, const RevealPassword& reveal);
