#pragma once

#include <QString>

// The console the user chose, kept in [DEV] DEV of Main.ini between runs.
namespace ChosenStation {

QString Read(const QString& settingsPath);
void Remember(const QString& settingsPath, const QString& name);

} // namespace ChosenStation
