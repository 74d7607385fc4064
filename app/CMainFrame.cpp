#include "app/CMainFrame.h"

#include "app/CAboutDlg.h"
#include "app/CommandId.h"
#include "app/Language.h"
#include "app/Selectdev.h"
#include "texts/StatusTexts.h"
#include "texts/TextId.h"
#include "config/CSetting.h"
#include "config/UploadInt.h"
#include "config/UploadInt1.h"
#include "config/UploadInt2.h"
#include "display/CMAXMINDAY.h"
#include "display/CMaxMin.h"
#include "display/CalRain.h"
#include "history/Grapsh.h"
#include "history/History.h"
#include "station/MessageBoxes.h"
#include "config/CAlarm.h"
#include "store/CBrelvaneDoc.h"
#include "upload/UploadService.h"
#include "upload/UploadStatusReport.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include <algorithm>
#include <vector>

namespace {

const QString kProgramName = QStringLiteral("Skyrill for WiFi");
constexpr int kUploadText = 3114; // "Upload"

// The statuses of these services, leaving out one the user has never used.
std::vector<UploadStatus> UsedServices(const std::vector<UploadStatus>& statuses,
                                       std::initializer_list<UploadTarget> targets)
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
    : QMainWindow(parent), m_services(std::move(services))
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
    CreateKeptDialogs();
}

void CMainFrame::CreateKeptDialogs()
{
    Services& s = m_services;
    m_maxMinDlg = new CMaxMin(s.boxes, s.jobs, s.texts, this);
    m_maxMinDayDlg = new CMAXMINDAY(s.boxes, s.jobs, s.texts, this);
    m_historyDlg = new History({s.texts, s.boxes, s.jobs, s.requestDatabaseReset, s.document.DataDirectory()}, this);
}

void CMainFrame::SetPaneText(int pane, const QString& text)
{
    m_panes.at(static_cast<std::size_t>(pane))->setText(text);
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
}

void CMainFrame::ShowNoDevice()
{
    SetPaneText(DownloadPane, {});
    SetPaneText(DevicePane, StatusTexts::NoDevice());
}

void CMainFrame::ShowPollCounters(int pollCount, int pollFailCount, int pollTick)
{
    SetPaneText(CountersPane, StatusTexts::Counters(pollCount, pollFailCount, pollTick));
}

void CMainFrame::ShowDownloadProgress(const HistoryDownloadState& state)
{
    const StatusTexts::DownloadTexts texts{m_services.texts.Text(TextId::DataReading),
                                           m_services.texts.Text(TextId::ComputeRain),
                                           m_services.texts.Text(TextId::Complete)};
    SetPaneText(DownloadPane, StatusTexts::DownloadProgress(state, texts));
}

void CMainFrame::ClearDownloadProgress()
{
    SetPaneText(DownloadPane, {});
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
    for (const MenuEntry& entry : m_services.texts.Menu()) {
        QMenu*& menu = menus[entry.menuTitle];
        if (menu == nullptr)
            menu = menuBar()->addMenu(entry.menuTitle);
        AddCommand(menu, entry.itemText, entry.commandId);
        // The upload services have no item of their own in the shipped menus;
        // they sit together in a submenu after the console commands.
        if (entry.commandId == CommandId::Calibration) {
            QMenu* upload = menu->addMenu(m_services.texts.Text(kUploadText));
            AddCommand(upload, QStringLiteral("Weather Underground"), CommandId::UploadWeatherUnderground);
            AddCommand(upload, QStringLiteral("WeatherBug"), CommandId::UploadWeatherBug);
            AddCommand(upload, QStringLiteral("Weathercloud"), CommandId::UploadWeathercloud);
        }
    }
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

template <typename Dialog>
void CMainFrame::RunUploadDialog(std::initializer_list<UploadTarget> targets)
{
    const Services& s = m_services;
    Dialog dialog(s.settingsPath, s.vault, s.boxes, s.texts, this);
    if (s.uploads != nullptr)
        dialog.ShowUploadStatus(UploadStatusText(UsedServices(s.uploads->Statuses(), targets)).trimmed());
    if (dialog.exec() == QDialog::Accepted && s.uploads != nullptr)
        for (const UploadTarget target : targets)
            s.uploads->SettingsSaved(target);
}

void CMainFrame::OnCommand(int commandId)
{
    const Services& s = m_services;
    switch (commandId) {
    case CommandId::SelectDevice:
        RunDialog<Selectdev>(s.link, s.texts);
        break;
    case CommandId::Setting:
        RunDialog<CSetting>(s.document.Snapshot(), s.boxes, s.jobs, s.texts);
        break;
    case CommandId::Alarm:
        RunDialog<CAlarm>(s.document.Snapshot(), s.boxes, s.jobs, s.texts);
        break;
    case CommandId::MaxMin:
        m_maxMinDlg->SetStationData(s.document.Snapshot());
        m_maxMinDlg->exec();
        break;
    case CommandId::MaxMinDay:
        m_maxMinDayDlg->SetStationData(s.document.Snapshot());
        m_maxMinDayDlg->exec();
        break;
    case CommandId::Calibration: {
        CalRain dialog(s.boxes, s.jobs, s.texts, this);
        dialog.SetStationData(s.document.Snapshot());
        dialog.exec();
        break;
    }
    case CommandId::History:
        m_historyDlg->Run(s.document.Snapshot());
        break;
    case CommandId::Graph:
        RunDialog<Grapsh>(Grapsh::Services{s.texts, s.boxes, s.document.DataDirectory()}, s.document.Snapshot());
        break;
    case CommandId::UploadWeatherUnderground:
        // One dialog keeps both accounts: Weather Underground's and the custom server's.
        RunUploadDialog<UploadInt>({UploadTarget::WeatherUnderground, UploadTarget::CustomServer});
        break;
    case CommandId::UploadWeatherBug:
        RunUploadDialog<UploadInt1>({UploadTarget::WeatherBug});
        break;
    case CommandId::UploadWeathercloud:
        RunUploadDialog<UploadInt2>({UploadTarget::Weathercloud});
        break;
    case CommandId::Language:
        OnLanguage();
        break;
    case CommandId::About:
        RunDialog<CAboutDlg>(s.settingsPath, s.texts);
        break;
    default:
        break;
    }
}

void CMainFrame::OnLanguage()
{
    Language dialog(m_services.settingsPath, m_services.texts, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_bRestart = true;
    close();
}
