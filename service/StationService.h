#pragma once

#include "link/AdapterTable.h"
#include "link/ConsoleAddress.h"
#include "link/PollingWorker.h"
#include "link/StationDiscovery.h"
#include "link/StationLink.h"
#include "service/LinkStateLog.h"
#include "service/LoggedBoxes.h"
#include "service/ServiceStatus.h"
#include "service/ServiceView.h"
#include "settings/PasswordVault.h"
#include "store/FolderLinkLock.h"
#include "upload/UploadTimings.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class CBrelvaneDoc;
class DocumentPollingSteps;
class MqttPublisher;
class ServiceLog;
class UploadService;

// Where the station service finds the console and how fast it works; tests
// shorten the periods, the demo points it at its simulated console.
struct StationServiceEnvironment {
    LinkOptions link{};
    DiscoveryOptions discovery{};
    PollingOptions polling{};
    UploadTimings uploadTimings{};
    // How long the link may stay unheard before the log says no console answers.
    std::chrono::milliseconds consoleSearchTime = std::chrono::seconds(30);
    std::function<AdapterTable()> adapters = LocalAdapterTable;
    QString keyFilePath = PasswordVault::DefaultKeyFilePath(); // the upload passwords' key
    bool loopbackOnly = false;                                 // discovery asks from loopback alone (the demo)
};

// What the window does with no window: holds the data folder's console
// link, finds the console as the window does (the address remembered in
// Main.ini, discovery from the given or the remembered local address, or
// the console given), runs the polling worker (live reads, downloads,
// reconnects) and the uploads, and keeps the state skyrill-cli status reads.
// Lives on the thread of the event loop; Stop(), or destruction, ends every
// thread it started, rolling back a running download.
class StationService {
public:
    struct Choice {
        std::optional<ConsoleAddress> console; // given on the command line
        QString bindAddress;                   // given on the command line
    };

    StationService(QString dataDir, Choice choice, StationServiceEnvironment environment, ServiceLog& log);
    ~StationService();
    StationService(const StationService&) = delete;
    StationService& operator=(const StationService&) = delete;

    // False when it cannot run (told in the log): the folder cannot be made,
    // another program keeps its link, or --bind names no local address.
    bool Start();
    // Main.ini again: changed upload accounts restart their uploaders, a
    // changed console address is taken up.
    void Reload();
    void Stop();

    const QString& DataDir() const { return m_dataDir; }
    QString SettingsPath() const;
    CBrelvaneDoc* Document() const { return m_document.get(); }
    ServiceState State() const { return m_status->State(); }

private:
    bool ChooseAdapter();
    void ProtectPlainPasswords();
    void BuildLink();
    void StartUploads();
    void StartMqtt();
    void StopMqtt();
    void LogUploads();
    void StartLink();

    const QString m_dataDir;
    const Choice m_choice;
    const StationServiceEnvironment m_environment;
    ServiceLog& m_log;
    LoggedBoxes m_boxes{m_log};
    ServiceView m_view{m_log};
    std::shared_ptr<ServiceStatus> m_status; // also a reading sink of the document
    FolderLinkLock m_linkLock;
    StationLink m_link;
    PasswordVault m_vault;
    std::unique_ptr<CBrelvaneDoc> m_document;
    std::unique_ptr<UploadService> m_uploads;
    std::shared_ptr<MqttPublisher> m_mqtt; // among the document's sinks; replaced on SIGHUP
    std::unique_ptr<DocumentPollingSteps> m_steps;
    std::unique_ptr<PollingWorker> m_worker;
    std::unique_ptr<StationDiscovery> m_discovery;
    std::unique_ptr<LinkStateLog> m_linkState;
    bool m_running = false;
};
