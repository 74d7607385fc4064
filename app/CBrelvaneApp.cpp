#include "app/CBrelvaneApp.h"

#include "app/CMainFrame.h"
#include "mqtt/MqttPublisher.h"
#include "app/shell/CopyDataChannel.h"
#include "upload/UploadSettingsFile.h"
#include "settings/DataDirectory.h"
#include "service/DemoConsole.h"
#include "service/SavedConsole.h"
#include "settings/MainIni.h"
#include "settings/PrivateProfile.h"
#include "widgets/DialogBoxes.h"
#include "store/DocumentPollingSteps.h"
#include "texts/InterfaceLanguage.h"
#include "app/Language.h"
#include "app/shell/LanguageSelection.h"
#include "app/LocalIP.h"
#include "texts/TextId.h"
#include "display/CBrelvaneView.h"
#include "link/ConsoleAddress.h"
#include "link/ConsoleJobs.h"
#include "store/CBrelvaneDoc.h"
#include "settings/ChosenStation.h"
#include "upload/PostgresMirrorService.h"
#include "upload/PostgresMirrorSink.h"
#include "upload/UploadService.h"
#include "upload/UploadSink.h"

#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTextStream>

#include <tuple>

namespace {

QString ChooseDataDir(const ProgramOptions& options)
{
    if (!options.dataDir.isEmpty())
        return QDir(options.dataDir).absolutePath();
    if (options.demo) // the demo never touches the user's own settings and history
        return DemoConsole::DemoDataDirectory();
    return DataDirectory::DefaultPath();
}

} // namespace

CBrelvaneApp::CBrelvaneApp(ProgramOptions options, Environment environment)
    : m_options(std::move(options))
    , m_environment(std::move(environment))
    , m_strDataDir(ChooseDataDir(m_options))
    , m_runtimeDir(m_environment.runtimeDir.value_or(SingleInstanceLock::DefaultDirectory()))
    , m_startingLock(m_runtimeDir)
    , m_hInstanceMutex(m_runtimeDir, SingleInstanceLock::FolderName(m_strDataDir))
    , m_link(m_environment.link)
    ,
    // The demo keeps even the upload passwords' key in its own folder.
    m_vault(m_options.demo ? QDir(m_strDataDir).filePath(QStringLiteral("upload-passwords.key"))
                           : PasswordVault::DefaultKeyFilePath())
{
}

CBrelvaneApp::~CBrelvaneApp()
{
    StopThreads();
    StopMqtt();
    if (m_document)
        m_document->Sinks().Remove(m_uploadSink.get());
    if (m_document && m_archive)
        m_document->Sinks().Remove(m_archive->Sink().get());
    m_archive.reset();
    m_uploads.reset(); // its uploaders use the database, which the document closes
}

QString CBrelvaneApp::SettingsPath() const
{
    return DataDirectory::SettingsPath(m_strDataDir);
}

bool CBrelvaneApp::InitInstance()
{
    // Texts for what is said before the language is settled.
    m_texts.Load(PrivateProfile::ReadString(SettingsPath(), MainIni::kLanguageSection, MainIni::kLanguageKey));
    if (!TakeSingleInstanceLock())
        return false;

    const PrivateFolder::Access dataFolder = DataDirectory::Prepare(m_strDataDir);
    const bool passwordsProtected = UploadSettingsFile(SettingsPath(), m_vault).ProtectPlainPasswords();

    const int language = SelectInterfaceLanguage(SettingsPath(), [this] {
        InterfaceTexts english;
        english.Load(InterfaceLanguage::kDefault);
        m_environment.dialogs.chooseLanguage(SettingsPath(), english);
    });
    m_texts.Load(language);
    m_qtLanguage.Apply(language); // without Qt's translation its own buttons stay English
    if (dataFolder == PrivateFolder::Access::OpenToOthers || dataFolder == PrivateFolder::Access::OtherOwner)
        Tell(TextId::DataFolderOpenToOthers, m_strDataDir);
    if (!passwordsProtected) {
        // Told at each start while it lasts, in the user's language and in the log.
        qWarning().noquote() << "An upload password stays in the clear in" << SettingsPath()
                             << ": the key file cannot be written:" << m_vault.KeyFilePath();
        Tell(TextId::PlainPasswordKept, m_vault.KeyFilePath());
    }
    if (!TakeFolderLink())
        return false;
    if (!m_readOnly) {
        SavedConsole::RememberConnectedConsoles(m_link, SettingsPath());

        // The adapter picker offers the address discovery asked from last time first.
        m_link.Directory().ChooseAdapter(ChosenStation::ReadLocalAddress(SettingsPath()), -1);
        if (!m_environment.dialogs.pickAdapter(m_link))
            return false; // closed by the user: no window
        if (const QString bindAddress = m_link.Directory().BindAddress(); !bindAddress.isEmpty())
            ChosenStation::RememberLocalAddress(SettingsPath(), bindAddress);
        if (m_options.console)
            m_link.ChooseAddress(*m_options.console); // remembered, and so taken up by StartLink
    }

    CreateWindows();
    m_frame->FixSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_frame->move(screen->availableGeometry().center() - m_frame->rect().center());
    m_frame->show(); // the dashboard's first showing starts the link
    return true;
}

bool CBrelvaneApp::TakeSingleInstanceLock()
{
    if (m_runtimeDir.isEmpty()) {
        Tell(TextId::NoPrivateLockFolder, SingleInstanceLock::FallbackDirectory());
        return false;
    }
    // One copy starts at a time: a copy at its start-up dialogs has no text
    // channel yet by which it could be found.
    if (!m_startingLock.TryLock()) {
        DeferToRunningCopy(false);
        return false;
    }
    if (m_hInstanceMutex.TryLock())
        return true;
    // Another copy runs on this data folder: its window comes forward, or the
    // user learns why nothing opens. Copies on other folders do not matter.
    DeferToRunningCopy(CopyDataChannel::AskToShow(m_runtimeDir, SingleInstanceLock::ChannelName(m_strDataDir)));
    return false;
}

bool CBrelvaneApp::TakeFolderLink()
{
    if (m_folderLink.TryLock())
        return true;
    const auto holder = FolderLinkLock::OtherHolder(m_strDataDir);
    MessageBoxRequest box;
    box.text = m_texts.Text(TextId::ServiceHoldsFolder)
                   .arg(QDir::toNativeSeparators(m_strDataDir),
                        holder ? holder->Text() : m_texts.Text(TextId::AnotherProgram));
    box.icon = BoxIcon::Information;
    box.buttons = BoxButtons::YesNo;
    box.defaultButton = BoxResult::Yes;
    m_readOnly = m_boxes.Show(box) == BoxResult::Yes;
    return m_readOnly;
}

void CBrelvaneApp::DeferToRunningCopy(bool shown)
{
    const QString folder = QDir::toNativeSeparators(m_strDataDir);
    m_environment.tellStandardError(
        shown ? QStringLiteral("Another copy of the program runs on the data folder %1: its window was brought to "
                               "the front, and this copy ends.")
                    .arg(folder)
              : QStringLiteral("Another copy of the program is starting or runs on the data folder %1, and "
                               "cannot be reached: this copy ends.")
                    .arg(folder));
    if (!shown)
        Tell(TextId::AlreadyRunning);
}

void CBrelvaneApp::WriteStandardError(const QString& line)
{
    QTextStream(stderr) << line << '\n';
}

void CBrelvaneApp::Tell(int textId, const QString& folder)
{
    DialogBoxes::Warn(
        m_boxes, folder.isEmpty() ? m_texts.Text(textId) : m_texts.Text(textId).arg(QDir::toNativeSeparators(folder)));
}

void CBrelvaneApp::CreateWindows()
{
    m_document = std::make_unique<CBrelvaneDoc>(m_strDataDir, m_boxes);
    if (!m_readOnly) { // the program that keeps the link sends the uploads
        StartUploads();
        // The window's outputs: the uploads take every live read and, in the download's own transaction, the rows it
        // stores.
        m_uploadSink = std::make_shared<UploadSink>(m_uploads->Feed());
        m_document->Sinks().Add(m_uploadSink);
        // The shared archive queues the stored rows in the same transaction.
        m_archive
            = std::make_unique<PostgresMirrorService>(m_document->DatabasePath(), SettingsPath(),
                                                      [this](const QString& stored) { return m_vault.Reveal(stored); });
        m_document->Sinks().Add(m_archive->Sink());
    }
    m_steps = std::make_unique<DocumentPollingSteps>(*m_document, m_link, m_relay);
    m_readSteps = std::make_unique<ValuesReadSteps>(*m_steps);
    m_worker = std::make_unique<PollingWorker>(m_link, *m_readSteps, m_relay, m_environment.polling);
    m_jobs = std::make_unique<ConsoleJobs>(JobEnvironment{
        .link = m_link,
        .station = m_document->StationDataShared(),
        .boxes = m_boxes,
        .view = m_relay,
        .requestLiveRead = [worker = m_worker.get()] { worker->RequestLiveRead(); },
        .successText = m_texts.Text(TextId::Success),
        .failureText = m_texts.Text(TextId::Failure),
        .busyPoll = m_environment.polling.busyPoll,
    });
    m_discovery = std::make_unique<StationDiscovery>(m_link, m_environment.discovery);

    m_view = new CBrelvaneView([document = m_document.get()] { return document->Snapshot(); },
                               [this](int textId) { return m_texts.Text(textId); });
    m_frame = std::make_unique<CMainFrame>(
        CMainFrame::Services{
            .texts = m_texts,
            .settingsPath = SettingsPath(),
            .boxes = m_boxes,
            .link = m_link,
            .document = *m_document,
            .jobs = *m_jobs,
            .vault = m_vault,
            .restartProgram = [this] { RestartProgram(); },
            .requestDatabaseReset = [worker = m_worker.get()] { worker->RequestDatabaseReset(); },
            .consoleReads = [steps = m_readSteps.get()] { return steps->CompleteReads(); },
            .consoleSearchTime = m_environment.consoleSearchTime,
            .uploads = m_uploads.get(),
            .mqttSettingsSaved = [this] { StartMqtt(); },
            .archiveProgress = m_archive ? &m_archive->Progress() : nullptr,
        },
        m_view);
    if (!m_readOnly) {
        StartMqtt();
        QObject::connect(m_view, &CBrelvaneView::firstShown, m_frame.get(), [this] { StartLink(); });
    }
    QObject::connect(m_frame.get(), &CMainFrame::readingsStale, m_view, &CBrelvaneView::ShowReadingsStale);
    ConnectLinkReports();

    m_copyData = std::make_unique<CopyDataChannel>();
    m_copyData->Listen(m_runtimeDir, SingleInstanceLock::ChannelName(m_strDataDir));
    m_startingLock.Release(); // this copy can be found now: the next may start
    QObject::connect(m_copyData.get(), &CopyDataChannel::textReceived, m_frame.get(), &CMainFrame::ShowReceivedText);
    QObject::connect(m_copyData.get(), &CopyDataChannel::showRequested, m_frame.get(), &CMainFrame::BringToFront);
}

void CBrelvaneApp::ConnectLinkReports()
{
    CMainFrame* frame = m_frame.get();
    QObject::connect(&m_relay, &ViewMessageRelay::deviceConnected, frame, &CMainFrame::ShowDevice);
    QObject::connect(&m_relay, &ViewMessageRelay::noConsoleChosen, frame, &CMainFrame::ShowNoDevice);
    QObject::connect(&m_relay, &ViewMessageRelay::pollCounters, frame, &CMainFrame::ShowPollCounters);
    QObject::connect(&m_relay, &ViewMessageRelay::downloadProgress, frame, &CMainFrame::ShowDownloadProgress);
    QObject::connect(&m_relay, &ViewMessageRelay::downloadFailed, frame, &CMainFrame::ClearDownloadProgress);
    QObject::connect(m_document.get(), &CBrelvaneDoc::SyncReported, frame, &CMainFrame::ShowSyncReport);
    QObject::connect(&m_relay, &ViewMessageRelay::repaint, m_view, &CBrelvaneView::refresh);
    QObject::connect(&m_relay, &ViewMessageRelay::resetDatabase, frame, [this] {
        // A database that could not be emptied has said why in its own box.
        std::ignore = m_document->ClearDatabase();
    });
    QObject::connect(&m_relay, &ViewMessageRelay::memoryCleared, frame, [this] { ShowMemoryCleared(); });
}

void CBrelvaneApp::StartUploads()
{
    UploadServiceOptions options;
    options.databasePath = m_document->DatabasePath();
    options.settingsPath = SettingsPath();
    options.reveal = [this](const QString& stored) { return m_vault.Reveal(stored); };
    m_uploads = std::make_unique<UploadService>(std::move(options));
    m_uploads->Start();
}

void CBrelvaneApp::StartMqtt()
{
    StopMqtt();
    // The broker state reaches the window on its own thread; the publisher
    // ends before the window does.
    m_mqtt = MqttPublisher::StartFromSettings(
        SettingsPath(), [this](const QString& stored) { return m_vault.Reveal(stored); },
        [frame = m_frame.get()](const MqttStatus& status) {
            QMetaObject::invokeMethod(
                frame, [frame, status] { frame->ShowMqttStatus(status); }, Qt::QueuedConnection);
        });
    m_frame->ShowMqttStatus(m_mqtt->Status());
    m_document->Sinks().Add(m_mqtt);
}

void CBrelvaneApp::StopMqtt()
{
    if (!m_mqtt)
        return;
    m_document->Sinks().Remove(m_mqtt.get());
    m_mqtt.reset(); // says "offline", disconnects and joins its thread
}

void CBrelvaneApp::StartLink()
{
    SavedConsole::StartLink(m_link, *m_discovery, *m_worker, SettingsPath());
}

void CBrelvaneApp::ShowMemoryCleared()
{
    MessageBoxRequest box;
    box.text = m_texts.Text(TextId::SuccessfullyDeleted);
    box.icon = BoxIcon::Information;
    // The clearing job waits for this signal: it must not wait for the user's OK.
    m_boxes.Notify(box);
}

void CBrelvaneApp::StopThreads()
{
    // Everything is asked to stop first, then waiting threads are released
    // (a worker or a job may wait for the window), then joined.
    if (m_worker)
        m_worker->RequestStop();
    if (m_jobs)
        m_jobs->RequestStop();
    m_uiThread.Close();
    if (m_discovery)
        m_discovery->Stop();
    if (m_worker)
        m_worker->Stop();
    if (m_jobs)
        m_jobs->Stop();
}

CBrelvaneApp::StartupDialogs CBrelvaneApp::RealDialogs()
{
    return {
        .chooseLanguage =
            [](const QString& settingsPath, const InterfaceTexts& texts) {
                Language dialog(settingsPath, texts);
                dialog.exec();
            },
        .pickAdapter =
            [](StationLink& link) {
                LocalIP dialog(link);
                return dialog.exec() == QDialog::Accepted;
            },
    };
}

bool CBrelvaneApp::StartDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

void CBrelvaneApp::RestartProgram()
{
    // The new copy must find neither the lock nor the text channel taken;
    // closing the channel later would also remove the new copy's socket.
    m_copyData->Close();
    m_hInstanceMutex.Release();
    m_folderLink.Release();
    m_environment.startProgram(m_environment.program, m_environment.arguments); // a failure ends the program anyway
}
