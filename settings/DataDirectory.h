#pragma once

#include "settings/PrivateFolder.h"

#include <QString>

// The folder of the settings file and the history database. The program uses
// the per-user application data location "SkyrillWiFi" unless the command
// line names another folder (tests, a second station, the demo). The folder
// and what is in it are the user's alone, whoever makes them: the program or
// skyrill-cli.
namespace DataDirectory {

QString DefaultPath();

QString SettingsPath(const QString& dataDir);

// Creates the folder (0700) when it is missing, takes other users' rights
// away from the folder and from the settings file in it, and tells what the
// folder is then: anything but UserOnly is for the user to hear about.
[[nodiscard]] PrivateFolder::Access MakePrivate(const QString& dataDir);

// MakePrivate, then the settings file shipped with the program copied into
// the folder unless one is there already, and made writable. Failures are
// left for the settings and database code to meet.
[[nodiscard]] PrivateFolder::Access Prepare(const QString& dataDir,
                                            const QString& shippedSettingsFile = QStringLiteral(":/defaults/Main.ini"));

} // namespace DataDirectory
