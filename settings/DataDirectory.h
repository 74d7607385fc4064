#pragma once

#include <QString>

// The folder of the settings file and the history database. The program uses
// the per-user application data location "SkyrillWiFi" unless the command
// line names another folder (tests, a second station, the demo).
namespace DataDirectory {

QString DefaultPath();

QString SettingsPath(const QString& dataDir);

// Creates the folder (readable by the user only) when it is missing, copies
// the settings file shipped with the program into it unless one is there
// already, and makes the settings file writable. Failures are left for the
// settings and database code to meet; false only when the folder is missing
// at the end.
bool Prepare(const QString& dataDir, const QString& shippedSettingsFile = QStringLiteral(":/defaults/Main.ini"));

} // namespace DataDirectory
