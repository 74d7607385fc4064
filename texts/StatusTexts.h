#pragma once

#include <QString>

class InterfaceTexts;
struct ConsoleStatus;
struct HistoryDownloadState;

// The texts of the main window's status panes that the device link reports.
namespace StatusTexts {

// Pane 2 once a console is connected.
QString Device(const QString& name);
// Pane 2 while no console is chosen.
QString NoDevice();
// Pane 0 outside a download. pickerName is the picker's menu item, named
// where the user can give the console's address.
QString Console(const ConsoleStatus& status, const InterfaceTexts& texts, const QString& pickerName);
// Pane 1 on every connected tick: exchanges started, cycles failed, the tick.
QString Counters(int pollCount, int pollFailCount, int pollTick);

struct DownloadTexts {
    QString reading;     // "Data Reading"
    QString computeRain; // "Compute Rain"
    QString complete;    // "Complete"
};
// Pane 0 during and after a history download.
QString DownloadProgress(const HistoryDownloadState& state, const DownloadTexts& texts);

} // namespace StatusTexts
