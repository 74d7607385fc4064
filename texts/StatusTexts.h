#pragma once

#include <QString>

class InterfaceTexts;
struct ConsoleStatus;
class QDateTime;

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

// Pane 0 while a history download runs: records done of the records it fetches.
QString HistoryDownloading(int done, int total, const InterfaceTexts& texts);
// Pane 0 after a complete download: when it ended and how many records it stored.
QString LastDownload(const QDateTime& ended, int stored, const InterfaceTexts& texts);
// Pane 0 while records wait for the shared archive: those sent of those to
// send, numbers written as the interface language writes them.
QString ArchiveProgress(long long sent, long long waiting, const InterfaceTexts& texts);

} // namespace StatusTexts
