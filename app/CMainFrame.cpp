#include "app/CMainFrame.h"

#include "app/CAboutDlg.h"
#include "app/CommandId.h"
#include "app/HelpPage.h"
#include "app/shell/MenuMnemonics.h"
#include "app/Language.h"
#include "app/Selectdev.h"
#include "texts/StatusTexts.h"
#include "texts/TextId.h"
#include "config/CSetting.h"
#include "config/MqttDialog.h"
#include "config/MqttStatusTexts.h"
#include "config/UploadDialog.h"
#include "config/UploadMenu.h"
#include "display/CMAXMINDAY.h"
#include "display/CMaxMin.h"
#include "display/CalRain.h"
#include "history/windows/Grapsh.h"
#include "history/windows/History.h"
#include "reports/windows/ReportsWindow.h"
#include "station/MessageBoxes.h"
#include "widgets/DialogBoxes.h"
#include "config/CAlarm.h"
#include "station/OleDate.h"
#include "store/CBrelvaneDoc.h"
#include "store/SyncReport.h"
#include "app/SyncReportStatus.h"
#include "upload/UploadService.h"
#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"
#include "upload/MirrorProgress.h"
#include "upload/UploadStatusReport.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStringList>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

#include <algorithm>
#include <vector>

namespace {

const QString kProgramName = QStringLiteral("Skyrill for WiFi");

// The statuses of these services, leaving out one the user has never used.
std::vector<UploadStatus> UsedServices(const std::vector<UploadStatus>& statuses,
                                       const std::vector<UploadTarget>& targets)
{
    std::vector<UploadStatus> used;
    for (const UploadStatus& status : statuses)
        if (!status.Untouched() && std::ranges::find(targets, status.target) != targets.end())
            used.push_back(status);
    return used;
}

enum Pane { DownloadPane = 0, CountersPane = 1, DevicePane = 2 };

} // namespace

CMainFrame::CMainFrame(Services services, QWidget* view, QWidget* parent)
    : QMainWindow(parent)
    , m_services(std::move(services))
    , m_jobs(
          m_services.jobs, [&link = m_services.link] { return ConsoleWatch::Connected(link); }, m_services.boxes,
          m_services.texts.Text(TextId::NotConnected))
    , m_consoleWatch(QDateTime::currentDateTime(), m_services.consoleSearchTime)
{
    setWindowTitle(kProgramName);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setCentralWidget(view);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("control%1").arg(kStatusBarId));
    bar->setSizeGripEnabled(false);
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        m_panes[i] = new QLabel(bar);
        m_panes[i]->setFixedWidth(kPaneWidths[i]);
        bar->addWidget(m_panes[i]);
    }
    setStatusBar(bar);
    BuildMenu();
    AddKeys();
    CreateKeptDialogs();

    auto* statusTimer = new QTimer(this);
    connect(statusTimer, &QTimer::timeout, this, &CMainFrame::RefreshConsoleStatus);
    connect(statusTimer, &QTimer::timeout, this, &CMainFrame::ShowNewReadings);
    statusTimer->start(std::min<std::chrono::milliseconds>(std::chrono::seconds(1), m_services.consoleSearchTime));
    if (m_services.uploads != nullptr) {
        connect(m_services.uploads, &UploadService::StatusChanged, this, &CMainFrame::ShowUploadState);
        ShowUploadState();
    }
    RefreshConsoleStatus();
}

void CMainFrame::CreateKeptDialogs()
{
    Services& s = m_services;
    m_maxMinDlg = new CMaxMin(s.boxes, m_jobs, s.texts, this);
    m_maxMinDayDlg = new CMAXMINDAY(s.boxes, m_jobs, s.texts, this);
    m_historyDlg = new History({s.texts, s.boxes, m_jobs, s.requestDatabaseReset, s.document.DataDirectory()}, this);
}

void CMainFrame::SetPaneText(int pane, const QString& text)
{
    QLabel* label = m_panes.at(static_cast<std::size_t>(pane));
    label->setText(text);
    label->setToolTip(text); // a long reason is cut at the pane's edge
}

QString CMainFrame::PaneText(int pane) const
{
    return m_panes.at(static_cast<std::size_t>(pane))->text();
}

QAction* CMainFrame::CommandAction(int commandId) const
{
    const auto found = m_actions.find(commandId);
    return found == m_actions.end() ? nullptr : found->second;
}

void CMainFrame::FixSize()
{
    const int height = menuBar()->sizeHint().height() + kViewHeight + statusBar()->sizeHint().height();
    setFixedSize(kWidth, height);
}

void CMainFrame::ShowReceivedText(const QString& text)
{
    MessageBoxRequest box;
    box.text = text;
    box.caption = kProgramName;
    m_services.boxes.Show(box);
}

void CMainFrame::BringToFront()
{
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void CMainFrame::ShowDevice(const QString& name)
{
    SetPaneText(DevicePane, StatusTexts::Device(name));
    RefreshConsoleStatus();
}

void CMainFrame::ShowNoDevice()
{
    m_downloadText.clear(); // a download under way ended with the connection
    RefreshConsoleStatus();
    SetPaneText(DevicePane, StatusTexts::NoDevice());
}

void CMainFrame::RefreshConsoleStatus()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_consoleStatus = m_consoleWatch.Update(ConsoleWatch::Read(m_services.link), now);
    SetPaneText(DownloadPane, FirstPaneText());
    TellStaleness(now);
    if (m_consoleWatch.TakeNoneFoundNotice(now))
        ShowNoConsoleNotice();
}

void CMainFrame::TellStaleness(const QDateTime& now)
{
    if (const int reads = m_services.consoleReads(); reads != m_readsSeen) {
        m_readsSeen = reads;
        m_lastReadingAt = now;
    }
    // Stale from the moment the status pane says the console is not answering.
    const bool stale = m_consoleStatus.state != ConsoleStatus::State::Connected && m_lastReadingAt.isValid();
    if (stale == m_staleTold)
        return;
    m_staleTold = stale;
    Q_EMIT readingsStale(stale ? m_lastReadingAt : QDateTime());
}

void CMainFrame::ShowNewReadings()
{
    const int reads = m_services.consoleReads();
    if (reads == m_readsShown)
        return;
    m_readsShown = reads;
    for (CMaxMinBase* dialog : std::initializer_list<CMaxMinBase*>{m_maxMinDlg, m_maxMinDayDlg}) {
        if (dialog->isVisible())
            dialog->Refresh(m_services.document.Snapshot());
    }
}

QString CMainFrame::FirstPaneText() const
{
    // While the console answers, pane 2 names it and this pane gives the
    // download's news; otherwise this pane says what is wrong.
    // A failing upload joins the download's news rather than replacing it;
    // the pane's tooltip holds the whole line where the pane cuts it.
    if (m_consoleStatus.state == ConsoleStatus::State::Connected) {
        QStringList news;
        if (!m_downloadText.isEmpty())
            news.append(m_downloadText);
        else if (!m_lastDownloadText.isEmpty())
            news.append(m_lastDownloadText);
        if (!m_uploadText.isEmpty())
            news.append(m_uploadText);
        // The shared archive's catch-up while records wait for it (read at each refresh, once a second).
        if (m_services.archiveProgress != nullptr) {
            if (const MirrorProgress::Counts counts = m_services.archiveProgress->Read(); counts.waiting > 0)
                news.append(StatusTexts::ArchiveProgress(counts.sent, counts.waiting, m_services.texts));
        }
        // The broker's state, once MQTT is on: connected, or why not.
        if (m_mqttStatus.state != MqttState::Off)
            news.append(MqttStatusText(m_mqttStatus, MqttStatusTexts(m_services.texts)));
        if (!news.isEmpty())
            return news.join(QStringLiteral(" · "));
    }
    return StatusTexts::Console(m_consoleStatus, m_services.texts, PickerName());
}

void CMainFrame::ShowNoConsoleNotice()
{
    // Not modal: the dashboard stays usable, and the notice may simply be closed.
    auto* notice
        = new QMessageBox(QMessageBox::Information, kProgramName,
                          m_services.texts.Text(TextId::NoConsoleAnswered).arg(PickerName()), QMessageBox::Close, this);
    notice->setObjectName(QStringLiteral("noConsoleNotice"));
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setModal(false);
    QPushButton* pick = notice->addButton(PickerName(), QMessageBox::ActionRole);
    // Queued: the picker opens once the notice has closed.
    connect(
        pick, &QPushButton::clicked, this, [this] { OnCommand(CommandId::SelectDevice); }, Qt::QueuedConnection);
    notice->show();
}

QString CMainFrame::PickerName() const
{
    const QAction* picker = CommandAction(CommandId::SelectDevice);
    return picker != nullptr ? picker->iconText() : QString();
}

void CMainFrame::ShowPollCounters(int pollCount, int pollFailCount, int pollTick)
{
    SetPaneText(CountersPane, StatusTexts::Counters(pollCount, pollFailCount, pollTick));
}

void CMainFrame::ShowDownloadProgress(const HistoryDownloadState& state)
{
    const InterfaceTexts& texts = m_services.texts;
    if (state.Downloading != 0) {
        m_downloadText = StatusTexts::HistoryDownloading(state.RainDoneCount, state.FetchedCount, texts);
    } else {
        m_downloadText.clear();
        m_lastDownloadText = StatusTexts::LastDownload(QDateTime::currentDateTime(), state.FetchedCount, texts);
    }
    RefreshConsoleStatus();
}

void CMainFrame::ClearDownloadProgress()
{
    m_downloadText.clear();
    RefreshConsoleStatus();
}

void CMainFrame::ShowSyncReport(const SyncReport& report)
{
    const InterfaceTexts& texts = m_services.texts;
    m_lastDownloadText = StatusTexts::LastDownload(QDateTime::currentDateTime(), report.stored, texts)
        + SyncReportFindings(report, texts);
    // The log hears of a clock that is off once, and again when it changed.
    if (report.consoleClockMinutes && report.consoleClockMinutes != m_toldClockMinutes)
        qWarning("%s", qUtf8Printable(SyncReport::ClockText(*report.consoleClockMinutes)));
    m_toldClockMinutes = report.consoleClockMinutes;
    RefreshConsoleStatus();
}

void CMainFrame::ShowMqttStatus(const MqttStatus& status)
{
    m_mqttStatus = status;
    if (m_mqttDialog)
        m_mqttDialog->ShowStatus(MqttStatusText(status, MqttStatusTexts(m_services.texts)));
    RefreshConsoleStatus();
}

void CMainFrame::RunMqttDialog()
{
    const Services& s = m_services;
    MqttDialog dialog(s.settingsPath, s.vault, s.boxes, s.texts, this);
    m_mqttDialog = &dialog;
    dialog.ShowStatus(MqttStatusText(m_mqttStatus, MqttStatusTexts(s.texts)));
    if (s.mqttSettingsSaved)
        connect(&dialog, &MqttDialog::Saved, this, s.mqttSettingsSaved);
    dialog.exec();
}

void CMainFrame::ShowUploadState()
{
    m_uploadText.clear();
    for (const UploadStatus& status : m_services.uploads->Statuses()) {
        if (!status.Failing())
            continue;
        const QString& reason = status.block != UploadBlock::None ? status.blockReason : status.failureReason;
        m_uploadText = m_services.texts.Text(TextId::UploadFailing).arg(UploadTargetName(status.target), reason);
        break;
    }
    RefreshConsoleStatus();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (m_bRestart && m_services.restartProgram)
        m_services.restartProgram();
    event->accept();
}

void CMainFrame::BuildMenu()
{
    std::map<QString, QMenu*> menus;
    std::map<QMenu*, MenuMnemonics> itemMnemonics; // per menu
    MenuMnemonics titleMnemonics;
    for (const MenuEntry& entry : m_services.texts.Menu()) {
        QMenu*& menu = menus[entry.menuTitle];
        if (menu == nullptr)
            menu = menuBar()->addMenu(titleMnemonics.Marked(entry.menuTitle));
        AddCommand(menu, itemMnemonics[menu].Marked(entry.itemText), entry.commandId);
        // The upload services have no item of their own in the shipped menus;
        // they sit together in a submenu after the console commands.
        if (entry.commandId == CommandId::Calibration) {
            QMenu* upload = menu->addMenu(itemMnemonics[menu].Marked(m_services.texts.Text(TextId::Upload)));
            MenuMnemonics services;
            for (const UploadMenuEntry& service : UploadMenuEntries())
                AddCommand(upload, services.Marked(service.name), service.commandId);
            AddCommand(upload, services.Marked(m_services.texts.Text(TextId::WuProtocolServersMenu)),
                       CommandId::UploadWuProtocolServers);
            // The broker beside the weather services.
            AddCommand(menu, itemMnemonics[menu].Marked(m_services.texts.Text(TextId::MqttMenu)), CommandId::Mqtt);
            AddCommand(menu, itemMnemonics[menu].Marked(m_services.texts.Text(TextId::SharedArchiveMenu)),
                       CommandId::SharedArchive);
        }
        // Nor have the reports over the archive: they follow the graph.
        if (entry.commandId == CommandId::Graph)
            AddCommand(menu, itemMnemonics[menu].Marked(m_services.texts.Text(TextId::ReportsMenuItem)),
                       CommandId::Reports);
    }
}

void CMainFrame::AddKeys()
{
    // On the window rather than in the menus, whose items stay as shipped.
    auto* quit = new QAction(this);
    quit->setObjectName(QStringLiteral("quit"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &QWidget::close); // the shutdown of a closed window
    addAction(quit);
    auto* help = new QAction(this);
    help->setObjectName(QStringLiteral("help"));
    help->setShortcut(QKeySequence::HelpContents);
    connect(help, &QAction::triggered, this, [this] { RunDialog<HelpPage>(); });
    addAction(help);
}

void CMainFrame::AddCommand(QMenu* menu, const QString& text, int commandId)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QStringLiteral("command%1").arg(commandId));
    connect(action, &QAction::triggered, this, [this, commandId] { OnCommand(commandId); });
    m_actions[commandId] = action;
}

template <typename Dialog, typename... Arguments>
void CMainFrame::RunDialog(Arguments&&... arguments)
{
    Dialog dialog(std::forward<Arguments>(arguments)..., this);
    dialog.exec();
}

void CMainFrame::RunUploadDialog(const UploadMenuEntry& entry)
{
    const Services& s = m_services;
    const std::unique_ptr<UploadDialog> dialog
        = MakeUploadDialog(entry, s.settingsPath, s.vault, s.boxes, s.texts, this);
    if (s.uploads != nullptr)
        dialog->ShowUploadStatus(UploadStatusText(UsedServices(s.uploads->Statuses(), entry.targets)).trimmed());
    if (dialog->exec() == QDialog::Accepted && s.uploads != nullptr)
        for (const UploadTarget target : dialog->SavedTargets(entry.targets))
            s.uploads->SettingsSaved(target);
}

void CMainFrame::OnCommand(int commandId)
{
    const Services& s = m_services;
    switch (commandId) {
    case CommandId::SelectDevice: RunDialog<Selectdev>(s.link, s.texts); break;
    case CommandId::Setting:
        if (ConsoleReady())
            RunDialog<CSetting>(s.document.Snapshot(), s.boxes, m_jobs, s.texts);
        break;
    case CommandId::Alarm:
        if (ConsoleReady())
            RunDialog<CAlarm>(s.document.Snapshot(), s.boxes, m_jobs, s.texts);
        break;
    case CommandId::MaxMin:
        if (!ConsoleReady())
            break;
        m_readsShown = s.consoleReads();
        m_maxMinDlg->SetStationData(s.document.Snapshot());
        m_maxMinDlg->exec();
        break;
    case CommandId::MaxMinDay:
        if (!ConsoleReady())
            break;
        m_readsShown = s.consoleReads();
        m_maxMinDayDlg->SetStationData(s.document.Snapshot());
        m_maxMinDayDlg->exec();
        break;
    case CommandId::Calibration: {
        if (!ConsoleReady())
            break;
        CalRain dialog(s.boxes, m_jobs, s.texts, this);
        dialog.SetStationData(s.document.Snapshot());
        dialog.exec();
        break;
    }
    case CommandId::History: m_historyDlg->Run(s.document.Snapshot()); break;
    case CommandId::Graph:
        RunDialog<Grapsh>(Grapsh::Services{s.texts, s.boxes, s.document.DataDirectory()}, s.document.Snapshot());
        break;
    case CommandId::Mqtt: RunMqttDialog(); break;
    case CommandId::SharedArchive:
        RunUploadDialog(
            {CommandId::SharedArchive, QString(SharedArchiveDescription().name), {UploadTarget::SharedArchive}});
        break;
    case CommandId::UploadWuProtocolServers: RunUploadDialog(WuProtocolServersEntry(s.settingsPath, s.texts)); break;
    case CommandId::Reports:
        RunDialog<ReportsWindow>(ReportsWindow::Services{s.texts, s.boxes, s.document.DataDirectory()});
        break;
    case CommandId::Language: OnLanguage(); break;
    case CommandId::About: RunDialog<CAboutDlg>(s.settingsPath, s.texts); break;
    default:
        // The Upload menu's items (Weather Underground's dialog keeps the custom server's account too).
        for (const UploadMenuEntry& entry : UploadMenuEntries())
            if (entry.commandId == commandId)
                RunUploadDialog(entry);
        break;
    }
}

bool CMainFrame::ConsoleReady()
{
    if (!ConsoleWatch::Connected(m_services.link)) {
        DialogBoxes::Warn(m_services.boxes, m_services.texts.Text(TextId::NotConnected));
        return false;
    }
    if (m_services.consoleReads() == 0) {
        DialogBoxes::Warn(m_services.boxes, m_services.texts.Text(TextId::ValuesNotReadYet));
        return false;
    }
    return true;
}

void CMainFrame::OnLanguage()
{
    Language dialog(m_services.settingsPath, m_services.texts, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_bRestart = true;
    close();
}
