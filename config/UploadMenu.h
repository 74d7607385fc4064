#pragma once

#include "upload/UploadTarget.h"

#include <QString>

#include <memory>
#include <vector>

class InterfaceTexts;
class MessageBoxes;
class PasswordVault;
class QWidget;
class UploadDialog;

// The commands of the Upload menu's dialogs of the first release; every
// other service's command is kServiceCommandBase plus its stored number.
namespace UploadCommand {
inline constexpr int kWeatherUnderground = 32781; // with the custom server
inline constexpr int kWeatherBug = 32787;
inline constexpr int kWeathercloud = 32788;
inline constexpr int kWuProtocolServers = 32792; // the list of WU-protocol servers
inline constexpr int kServiceCommandBase = 33000;
} // namespace UploadCommand

// One item of the Upload menu: its command, its text and the services its dialog edits.
struct UploadMenuEntry {
    int commandId = 0;
    QString name;
    std::vector<UploadTarget> targets;
};

// Every item of the Upload menu, from the upload registry: the hand-made
// dialogs first, then one account dialog per service that has none.
std::vector<UploadMenuEntry> UploadMenuEntries();

// The item of the list of WU-protocol servers, after the services' items:
// its services the servers Main.ini lists now.
UploadMenuEntry WuProtocolServersEntry(const QString& settingsPath, const InterfaceTexts& texts);

// The dialog of one item.
std::unique_ptr<UploadDialog> MakeUploadDialog(const UploadMenuEntry& entry, const QString& settingsPath,
                                               const PasswordVault& vault, MessageBoxes& boxes,
                                               const InterfaceTexts& texts, QWidget* parent);
