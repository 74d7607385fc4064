#pragma once

#include "texts/InterfaceTexts.h"
#include "app/shell/ProgramOptions.h"
#include "app/shell/QtLanguage.h"
#include "widgets/QtMessageBoxes.h"
#include "app/shell/SingleInstanceLock.h"
#include "widgets/UiThreadCall.h"
#include "app/shell/ValuesReadSteps.h"
#include "app/ViewMessageRelay.h"
#include "settings/PasswordVault.h"
#include "link/PollingWorker.h"
#include "link/StationDiscovery.h"
#include "link/StationLink.h"
#include "store/FolderLinkLock.h"

#include <QString>
#include <QStringList>

#include <chrono>

#include <functional>
#include <memory>
#include <optional>

class CBrelvaneDoc;
class CBrelvaneView;
class CMainFrame;
class ConsoleJobs;
class CopyDataChannel;
class DocumentPollingSteps;
class MqttPublisher;
class UploadService;
class UploadSink;

// The program: keeps one copy running, prepares the data folder and the
// interface language, lets the user pick the network adapter, then builds the
// document, the main window and its dashboard and starts the device link once
// the dashboard shows. Its destruction ends every thread of the link before
// anything they use goes.
class CBrelvaneApp {
public:
    // What start-up shows before the main window; tests answer for the user.
    struct StartupDialogs {
        // The Language dialog of the first start.
        std::function<void(const QString& settingsPath, const InterfaceTexts& texts)> chooseLanguage;
        // The adapter picker; false when the user closed it.
        std::function<bool(StationLink& link)> pickAdapter;
    };
    // Starts a program detached from this one; true when it started.
    using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;

    struct Environment {
        // The folder of the lock and the text channel; by default
        // SingleInstanceLock::DefaultDirectory(), empty when there is none.
        std::optional<QString> runtimeDir;
        QString program;       // this program's executable
        QStringList arguments; // this run's arguments, for the restart
        StartupDialogs dialogs = RealDialogs();
        QtMessageBoxes::Presenter presentBox = QtMessageBoxes::ShowMessageBox;
        ProgramStarter startProgram = StartDetached;
        LinkOptions link{};
        DiscoveryOptions discovery{};
        PollingOptions polling{};
        // How long discovery may go unheard before the window says no console was found.
        std::chrono::milliseconds consoleSearchTime = std::chrono::seconds(30);
        // One line for standard error: why this copy ends in favour of another.
        std::function<void(const QString&)> tellStandardError = WriteStandardError;
    };

    CBrelvaneApp(ProgramOptions options, Environment environment);
    ~CBrelvaneApp();
    CBrelvaneApp(const CBrelvaneApp&) = delete;
    CBrelvaneApp& operator=(const CBrelvaneApp&) = delete;

    // True when the main window is up and the program runs; false when it
    // ends at once: another copy runs (asked to come to the front, or the
    // user told), no folder of the user's own holds the lock, the user closed
    // a start-up dialog, or did not want the read-only window of a data
    // folder whose console link another program keeps.
    bool InitInstance();

    const QString& DataDir() const { return m_strDataDir; }
    QString SettingsPath() const;
    CMainFrame* MainFrame() const { return m_frame.get(); }
    CBrelvaneView* View() const { return m_view; }
    CBrelvaneDoc* Document() const { return m_document.get(); }
    bool ReadOnly() const { return m_readOnly; }
    StationLink& Link() { return m_link; }
    // What the device link reports to the window, as signals on the interface thread.
    const ViewMessageRelay& LinkReports() const { return m_relay; }

    static StartupDialogs RealDialogs();
    static bool StartDetached(const QString& program, const QStringList& arguments);
    static void WriteStandardError(const QString& line);

private:
    bool TakeSingleInstanceLock();
    bool TakeFolderLink();
    // This copy ends: the one running on the same folder came forward (shown) or could not be reached.
    void DeferToRunningCopy(bool shown);
    void Tell(int textId, const QString& folder = {});
    void CreateWindows();
    void ConnectLinkReports();
    void StartUploads();
    // (Re)starts the MQTT publisher with the [MQTT] settings of Main.ini.
    void StartMqtt();
    void StopMqtt();
    void StartLink();
    void ShowMemoryCleared();
    void RestartProgram();
    void StopThreads();

    const ProgramOptions m_options;
    Environment m_environment;
    QString m_strDataDir;
    QString m_runtimeDir;
    InterfaceTexts m_texts;
    QtLanguage m_qtLanguage;

    UiThreadCall m_uiThread;
    QtMessageBoxes m_boxes{m_uiThread, m_environment.presentBox};
    ViewMessageRelay m_relay{m_uiThread};
    SingleInstanceLock m_startingLock;   // per user, while this copy starts
    SingleInstanceLock m_hInstanceMutex; // per data folder, while this copy runs
    FolderLinkLock m_folderLink{m_strDataDir};
    // Another program (the station service) keeps the folder's console link:
    // the window shows the stored history and never talks to the console.
    bool m_readOnly = false;
    StationLink m_link;
    PasswordVault m_vault;
    std::unique_ptr<CBrelvaneDoc> m_document;
    std::unique_ptr<UploadService> m_uploads;
    std::shared_ptr<UploadSink> m_uploadSink; // among the document's sinks
    std::shared_ptr<MqttPublisher> m_mqtt;    // among the document's sinks; replaced when its dialog saves
    std::unique_ptr<DocumentPollingSteps> m_steps;
    std::unique_ptr<ValuesReadSteps> m_readSteps; // m_steps, noting the first complete live read
    std::unique_ptr<PollingWorker> m_worker;
    std::unique_ptr<ConsoleJobs> m_jobs;
    std::unique_ptr<StationDiscovery> m_discovery;
    std::unique_ptr<CopyDataChannel> m_copyData;
    std::unique_ptr<CMainFrame> m_frame;
    CBrelvaneView* m_view = nullptr; // owned by the frame
};
