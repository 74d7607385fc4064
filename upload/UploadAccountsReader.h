#pragma once

#include "upload/UploadAccount.h"

#include "settings/RevealPassword.h"

#include <QString>

#include <vector>

// The upload accounts Main.ini keeps: the one [Up] Type chooses (Weather
// Underground when "1", else the custom server), Weathercloud and WeatherBug.
//
// Weather Underground is sent over TLS to port 443 (the stored port "80" is
// that of the plain protocol). Weathercloud and WeatherBug document no TLS
// address: plain HTTP to ServerPort (80 when empty). The custom server gets
// plain HTTP to Server:ServerPort, or TLS when Server is written "https://host".
std::vector<UploadAccount> ReadUploadAccounts(const QString& mainIniPath, const RevealPassword& reveal);
