#pragma once

#include <QString>

// The console the user chose, kept in [DEV] of Main.ini between runs: its name
// (DEV), the address it was given by (ConsoleAddress, "host:port" or empty),
// and the local address discovery asked from (LocalAddress).
namespace ChosenStation {

QString Read(const QString& settingsPath);
void Remember(const QString& settingsPath, const QString& name);

QString ReadAddress(const QString& settingsPath);
void RememberAddress(const QString& settingsPath, const QString& address);

QString ReadLocalAddress(const QString& settingsPath);
void RememberLocalAddress(const QString& settingsPath, const QString& address);

} // namespace ChosenStation
