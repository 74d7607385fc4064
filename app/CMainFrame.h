#pragma once

#include "app/ConnectedJobs.h"
#include "app/shell/ConsoleWatch.h"
#include "texts/InterfaceTexts.h"

#include "store/SyncReport.h"
#include "mqtt/MqttStatus.h"
#include "upload/UploadTarget.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>

class CBrelvaneDoc;
class CMAXMINDAY;
class CMaxMin;
class History;
class JobStarter;
class MessageBoxes;
class PasswordVault;
class QLabel;
class QTimer;
class StationLink;
struct UploadMenuEntry;
struct HistoryDownloadState;

// The program's one top-level window: the menu in the interface language,
// the dashboard, and a status bar of three panes that the device link writes.
// It opens the dialogs of the menu commands, shows text other programs send
// it, and restarts the program after a language change.
class MirrorProgress;
class MqttDialog;
class UploadService;

class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int kStatusBarId = 59393;
    static constexpr std::array<int, 3> kPaneWidths{400, 200, 300};
    static constexpr int kWidth = 908;
    static constexpr int kViewHeight = 600;

    struct Services {
        InterfaceTexts texts;
        QString settingsPath;
        MessageBoxes& boxes;
        StationLink& link;
        CBrelvaneDoc& document;     // the dialogs start from copies of its station data
        JobStarter& jobs;           // through which the dialogs write to the console
        const PasswordVault& vault; // the upload passwords' key
        // Starts a new copy of the program; called while the window closes after a language change.
        std::function<void()> restartProgram;
        // Asks the polling worker to empty the database at its next tick (History's Clear Data).
        std::function<void()> requestDatabaseReset;
        // How many live reads delivered all the console's values. The dialogs
        // that show them wait for the first rather than show zeros; an open
        // max/min dialog takes in each later one (what its Clear left).
        std::function<int()> consoleReads;
        // How long discovery may go unheard before the window says no console was found.
        std::chrono::milliseconds consoleSearchTime = std::chrono::seconds(30);
        // The uploads, whose state the upload dialogs show and which reread an account once
        // its dialog saved it; none in tests that do not upload.
        UploadService* uploads = nullptr;
        // The MQTT dialog saved its settings: the publisher starts again with them.
        std::function<void()> mqttSettingsSaved = nullptr;
        // How far the shared archive has come; none where the program runs no mirror.
        const MirrorProgress* archiveProgress = nullptr;
    };

    CMainFrame(Services services, QWidget* view, QWidget* parent = nullptr);

    void SetPaneText(int pane, const QString& text);
    QString PaneText(int pane) const;

    // The menu action of a command, for the shell and for tests.
    QAction* CommandAction(int commandId) const;
    bool RestartRequested() const { return m_bRestart; }
    // The dialogs the frame keeps for its whole life, shown again by every command.
    CMaxMin& MaxMinDialog() const { return *m_maxMinDlg; }
    CMAXMINDAY& MaxMinDayDialog() const { return *m_maxMinDayDlg; }
    History& HistoryDialog() const { return *m_historyDlg; }

    // The window's one size: 908 pixels wide, the dashboard's height plus menu and status bar.
    void FixSize();

Q_SIGNALS:
    // The console stopped answering after the reading of lastReading, or
    // (an invalid time) answers again: the dashboard greys its values meanwhile.
    void readingsStale(const QDateTime& lastReading);

public Q_SLOTS:
    // Text another program sent through the copy-data channel.
    void ShowReceivedText(const QString& text);
    // A copy started while this one runs asked for this window instead.
    void BringToFront();

    // What the device link reports, in the status panes.
    void ShowDevice(const QString& name);
    // Pane 0: where the program stands with the console, and once, when no
    // console answered in the search time, a notice that offers the picker.
    void RefreshConsoleStatus();
    // An open max/min dialog shows the records of a live read newer than what it shows.
    void ShowNewReadings();
    void ShowNoDevice();
    void ShowPollCounters(int pollCount, int pollFailCount, int pollTick);
    void ShowDownloadProgress(const HistoryDownloadState& state);
    void ClearDownloadProgress();
    // Pane 0 tells of an upload service that fails, until it succeeds again.
    void ShowUploadState();
    // The MQTT publisher's broker state, for the status bar and an open MQTT dialog.
    void ShowMqttStatus(const MqttStatus& status);
    // What the last complete download stored, and the records the console lost before it, if any.
    void ShowSyncReport(const SyncReport& report);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    // Ctrl+Q ends the program, F1 opens the help page.
    void AddKeys();
    void AddCommand(QMenu* menu, const QString& text, int commandId);
    void OnCommand(int commandId);
    // Runs a dialog of one command modally; it lives for that command only.
    template <typename Dialog, typename... Arguments>
    void RunDialog(Arguments&&... arguments);
    // An upload dialog for the accounts of these services.
    void RunUploadDialog(const UploadMenuEntry& entry);
    void RunMqttDialog();
    void OnLanguage();
    void CreateKeptDialogs();
    // True when the console answers and its values were read; otherwise the user is told why not.
    bool ConsoleReady();
    QString FirstPaneText() const;
    // Takes in a new live read, and tells when the readings turn stale or current.
    void TellStaleness(const QDateTime& now);
    void ShowNoConsoleNotice();
    // The picker's menu item, as texts name it.
    QString PickerName() const;

    Services m_services;
    ConnectedJobs m_jobs; // what the dialogs write through
    ConsoleWatch m_consoleWatch;
    ConsoleStatus m_consoleStatus;
    int m_readsShown = 0;                  // the live reads the open max/min dialogs have taken in
    int m_readsSeen = 0;                   // the live reads whose time is m_lastReadingAt
    QDateTime m_lastReadingAt;             // of the newest complete live read; invalid before the first
    bool m_staleTold = false;              // readingsStale last said the readings are stale
    QString m_downloadText;                // the progress of a download under way
    QString m_lastDownloadText;            // when the last complete download ended, and what it stored
    std::optional<int> m_toldClockMinutes; // the console's clock as the log was last told of it
    QString m_uploadText;                  // the first upload service that fails, and why
    MqttStatus m_mqttStatus;
    QPointer<MqttDialog> m_mqttDialog; // while it is open
    std::array<QLabel*, kPaneWidths.size()> m_panes{};
    std::map<int, QAction*> m_actions;
    CMaxMin* m_maxMinDlg = nullptr;
    CMAXMINDAY* m_maxMinDayDlg = nullptr;
    History* m_historyDlg = nullptr;
    bool m_bRestart = false;
};
