#include "service/StationService.h"

#include "reports/DailyReportFiles.h"

#include "mqtt/MqttPublisher.h"
#include "service/DemoConsole.h"
#include "service/SavedConsole.h"
#include "service/ServiceLog.h"
#include "settings/ChosenStation.h"
#include "settings/DataDirectory.h"
#include "store/CBrelvaneDoc.h"
#include "store/DocumentPollingSteps.h"
#include "upload/UploadService.h"
#include "upload/UploadSettingsFile.h"
#include "upload/UploadSink.h"
#include "upload/UploadTarget.h"

#include <QDir>

#include <QHostAddress>
#include <QStringList>

#include <utility>

namespace {

QString FirstNetworkAddress(const AdapterTable& adapters)
{
    for (const QString& address : adapters.AdapterAddresses)
        if (!QHostAddress(address).isLoopback())
            return address;
    return {};
}

} // namespace

StationService::StationService(QString dataDir, Choice choice, StationServiceEnvironment environment, ServiceLog& log)
    : m_dataDir(QDir(dataDir).absolutePath())
    , m_choice(std::move(choice))
    , m_environment(std::move(environment))
    , m_log(log)
    , m_status(std::make_shared<ServiceStatus>(m_dataDir))
    , m_linkLock(m_dataDir)
    , m_link(m_environment.link)
    , m_vault(m_environment.keyFilePath)
{
}

StationService::~StationService()
{
    Stop();
}

QString StationService::SettingsPath() const
{
    return DataDirectory::SettingsPath(m_dataDir);
}

bool StationService::Start()
{
    const QString folder = QDir::toNativeSeparators(m_dataDir);
    const PrivateFolder::Access access = DataDirectory::Prepare(m_dataDir);
    if (access == PrivateFolder::Access::Missing) {
        m_log.Write(LogLevel::Error, "service", QStringLiteral("the data folder %1 cannot be made").arg(folder));
        return false;
    }
    if (access == PrivateFolder::Access::OpenToOthers || access == PrivateFolder::Access::OtherOwner)
        m_log.Write(LogLevel::Warning, "service",
                    QStringLiteral("other users have rights on %1 and they cannot be taken away").arg(folder));
    if (!m_linkLock.TryLock()) {
        const auto holder = FolderLinkLock::OtherHolder(m_dataDir);
        m_log.Write(LogLevel::Error, "service",
                    QStringLiteral("%1 keeps the console link of the data folder %2; only one program may")
                        .arg(holder ? holder->Text() : QStringLiteral("another program"), folder));
        return false;
    }
    if (!ChooseAdapter())
        return false;
    ProtectPlainPasswords();
    BuildLink();
    m_status->Started();
    m_log.Write(LogLevel::Info, "service", QStringLiteral("running for the data folder %1").arg(folder));
    StartLink();
    m_running = true;
    return true;
}

bool StationService::ChooseAdapter()
{
    if (m_environment.loopbackOnly) {
        DemoConsole::ChooseLoopback(m_link);
        return true;
    }
    const QString settings = SettingsPath();
    const AdapterTable adapters = m_environment.adapters();
    QString bind = m_choice.bindAddress.isEmpty() ? ChosenStation::ReadLocalAddress(settings) : m_choice.bindAddress;
    if (bind.isEmpty()) {
        // Nobody chose yet: the window's picker would offer the first adapter too.
        bind = FirstNetworkAddress(adapters);
        if (bind.isEmpty()) {
            m_log.Write(LogLevel::Warning, "link",
                        QStringLiteral("no network adapter to search from; only the remembered or given console "
                                       "address is tried"));
            return true;
        }
        m_log.Write(LogLevel::Info, "link",
                    QStringLiteral("searching for consoles from %1, the first network adapter (--bind ADDR "
                                   "chooses another)")
                        .arg(bind));
    }
    if (m_link.Directory().ChooseAdapterOfAddress(adapters, bind)) {
        if (!m_choice.bindAddress.isEmpty())
            ChosenStation::RememberLocalAddress(settings, bind);
        return true;
    }
    if (!m_choice.bindAddress.isEmpty()) {
        m_log.Write(LogLevel::Error, "link",
                    QStringLiteral("no network adapter of this computer has the address %1").arg(bind));
        return false;
    }
    // The adapter the window searched from may come later (a network brought up after the service).
    m_log.Write(LogLevel::Warning, "link",
                QStringLiteral("the local address %1 the window searched from is not on this computer now; the "
                               "remembered or given console address is used")
                    .arg(bind));
    return true;
}

void StationService::ProtectPlainPasswords()
{
    // A Main.ini copied in with passwords typed in the clear keeps them so no longer than this.
    if (!UploadSettingsFile(SettingsPath(), m_vault).ProtectPlainPasswords())
        m_log.Write(LogLevel::Warning, "upload",
                    QStringLiteral("an upload password stays in the clear in %1: the key file %2 cannot be written")
                        .arg(QDir::toNativeSeparators(SettingsPath()), m_vault.KeyFilePath()));
}

void StationService::BuildLink()
{
    SavedConsole::RememberConnectedConsoles(m_link, SettingsPath());
    if (m_choice.console)
        m_link.ChooseAddress(*m_choice.console); // remembered, and so taken up by StartLink

    m_document = std::make_unique<CBrelvaneDoc>(m_dataDir, m_boxes);
    StartUploads();
    // The service's outputs, as the window's: the uploads take every live read and, in the download's own
    // transaction, the rows it stores; the state notes the time of each live read.
    m_document->Sinks().Add(std::make_shared<UploadSink>(m_uploads->Feed()));
    m_document->Sinks().Add(m_status);
    // The report files, written on the event loop's thread so that no download waits on them.
    auto reports = std::make_shared<DailyReportFiles>(m_dataDir, m_boxes, [context = m_document.get()](auto write) {
        QMetaObject::invokeMethod(context, std::move(write), Qt::QueuedConnection);
    });
    reports->WriteForYesterday();
    m_document->Sinks().Add(reports);
    StartMqtt();
    // Emitted on the worker's thread; both take it from any thread.
    QObject::connect(
        m_document.get(), &CBrelvaneDoc::SyncReported, m_document.get(),
        [this](const SyncReport& report) {
            m_view.DownloadSucceeded();
            m_status->Downloaded(QDateTime::currentDateTimeUtc(), report.Text());
            // A download every minute that found nothing new is no news; a gap always is.
            const LogLevel level = report.gap ? LogLevel::Warning
                : report.stored > 0           ? LogLevel::Info
                                              : LogLevel::Debug;
            m_log.Write(level, "download", report.Text());
        },
        Qt::DirectConnection);
    m_steps = std::make_unique<DocumentPollingSteps>(*m_document, m_link, m_view);
    m_worker = std::make_unique<PollingWorker>(m_link, *m_steps, m_view, m_environment.polling);
    m_discovery = std::make_unique<StationDiscovery>(m_link, m_environment.discovery);
    m_linkState = std::make_unique<LinkStateLog>(m_link, m_log, *m_status, m_environment.polling.tick,
                                                 m_environment.consoleSearchTime);
}

void StationService::StartUploads()
{
    UploadServiceOptions options;
    options.databasePath = m_document->DatabasePath();
    options.settingsPath = SettingsPath();
    options.reveal = [this](const QString& stored) { return m_vault.Reveal(stored); };
    options.timings = m_environment.uploadTimings;
    m_uploads = std::make_unique<UploadService>(std::move(options));
    m_uploads->Start();
    LogUploads();
}

void StationService::StartMqtt()
{
    StopMqtt();
    // Its broker's state is told by the publisher's own log; nothing waits on it here.
    m_mqtt = MqttPublisher::StartFromSettings(
        SettingsPath(), [this](const QString& stored) { return m_vault.Reveal(stored); }, [](const MqttStatus&) {});
    m_document->Sinks().Add(m_mqtt);
}

void StationService::StopMqtt()
{
    if (!m_mqtt)
        return;
    m_document->Sinks().Remove(m_mqtt.get());
    m_mqtt.reset(); // says "offline", disconnects and joins its thread
}

void StationService::LogUploads()
{
    QStringList names;
    for (const UploadTarget target : m_uploads->Running())
        names.append(UploadTargetName(target));
    m_log.Write(LogLevel::Info, "upload",
                names.isEmpty() ? QStringLiteral("no upload service has Auto Upload on")
                                : QStringLiteral("sending to %1").arg(names.join(QStringLiteral(", "))));
}

void StationService::StartLink()
{
    SavedConsole::StartLink(m_link, *m_discovery, *m_worker, SettingsPath());
    m_linkState->Start();
}

void StationService::Reload()
{
    if (!m_running)
        return;
    ProtectPlainPasswords();
    m_uploads->Start();
    StartMqtt();
    const auto address
        = ConsoleAddress::Parse(ChosenStation::ReadAddress(SettingsPath()), m_link.Options().consolePort);
    if (address && address != m_link.Directory().GivenAddress()) {
        m_log.Write(LogLevel::Info, "service",
                    QStringLiteral("Main.ini read again; the console at %1 is used from now on").arg(address->Text()));
        m_linkState->ConsoleChanged();  // the connection that ends now did not fail
        m_link.ChooseAddress(*address); // ends the connection to another console; the worker connects anew
    } else {
        m_log.Write(LogLevel::Info, "service", QStringLiteral("Main.ini read again; the console is the same"));
    }
    LogUploads();
}

void StationService::Stop()
{
    if (!m_running)
        return;
    m_running = false;
    // As the window closes: everything asked to stop first, then joined; a running download rolls back.
    m_worker->RequestStop();
    m_discovery->Stop();
    m_worker->Stop();
    m_linkState.reset();
    StopMqtt();
    m_uploads.reset(); // its uploaders use the database, which the document closes
    m_status->Stopped();
    m_linkLock.Release();
}
