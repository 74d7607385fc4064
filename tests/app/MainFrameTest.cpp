#include "EventLoopWait.h"
#include "EnvironmentOverride.h"
#include "ScriptedBoxes.h"
#include "RecordingJobs.h"

#include "app/CBrelvaneApp.h"
#include "app/CMainFrame.h"
#include "app/CommandId.h"
#include "app/HelpPage.h"
#include "settings/DataDirectory.h"
#include "app/Language.h"
#include "settings/PrivateProfile.h"
#include "app/shell/SingleInstanceLock.h"
#include "resources/ControlId.h"
#include "settings/PasswordVault.h"
#include "display/CMaxMin.h"
#include "history/windows/History.h"
#include "link/JobStarter.h"
#include "link/StationLink.h"
#include "store/CBrelvaneDoc.h"
#include "station/HistoryDownloadState.h"
#include "texts/TextId.h"

#include "station/OleDate.h"
#include "store/SyncReport.h"
#include "store/UploadStore.h"
#include "upload/MirrorProgress.h"
#include "upload/UploadService.h"
#include "upload/UploadStatusStore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTcpServer>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>

namespace {

constexpr int kIndoorMaximum = 1133; // the all-time records' highest indoor temperature

InterfaceTexts Texts(const char* language)
{
    InterfaceTexts texts;
    texts.Load(QString::fromLatin1(language));
    return texts;
}

class MainFrame : public testing::Test {
protected:
    CMainFrame::Services Services(const char* language)
    {
        return {Texts(language),
                m_dir.filePath(QStringLiteral("Main.ini")),
                m_boxes,
                m_link,
                m_document,
                m_jobs,
                m_vault,
                {},
                [this] { ++m_resetRequests; },
                [this] { return m_reads; }};
    }

    // Uploads whose WeatherBug service refused the password.
    UploadServiceOptions WeatherBugRefusesThePassword()
    {
        const auto connection = UploadStore::Open(m_document.DatabasePath());
        UploadStatusStore(*connection)
            .SetBlock(UploadTarget::WeatherBug, UploadBlock::Rejected, QStringLiteral("wrong password"));
        UploadServiceOptions options;
        options.databasePath = m_document.DatabasePath();
        options.settingsPath = m_dir.filePath(QStringLiteral("Main.ini"));
        options.reveal = [](const QString& stored) { return stored; };
        return options;
    }

    // A console that answers the connection on loopback, its values read.
    void ConnectConsole()
    {
        ASSERT_TRUE(m_listener.listen(QHostAddress::LocalHost));
        m_link.Directory().SetConfiguredName(QStringLiteral("Garden"));
        m_link.Directory().StationHeard(QStringLiteral("Garden"), QStringLiteral("127.0.0.1"));
        ASSERT_TRUE(m_link.Connection().Connect(QStringLiteral("127.0.0.1"), m_listener.serverPort()));
        m_reads = 1;
    }

    // The console connected, and a download that stored `stored` records: the news other lines join.
    void ShowADownload(CMainFrame& frame, int stored)
    {
        ConnectConsole();
        SyncReport report;
        report.stored = stored;
        frame.ShowSyncReport(report);
    }

    ScriptedBoxes m_boxes;
    StationLink m_link;
    QTemporaryDir m_dir;
    CBrelvaneDoc m_document{m_dir.path(), m_boxes};
    RecordingJobs m_jobs;
    int m_resetRequests = 0;
    int m_reads = 0; // live reads that delivered all the console's values
    QTcpServer m_listener;
    PasswordVault m_vault{m_dir.filePath(QStringLiteral("upload-passwords.key"))};
};

// Answers the next modal dialog the way a user would, once it is up.
void WhenDialogOpens(std::function<void(QWidget*)> answer)
{
    QTimer::singleShot(0, [answer = std::move(answer)] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        answer(dialog);
    });
}

TEST_F(MainFrame, HasThreeStatusPanesAndTheMenuOfTheLanguage)
{
    CMainFrame frame(Services("Deutsch"), nullptr);
    const auto panes = frame.statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panes.size(), 3);
    EXPECT_EQ(panes[0]->width(), 400);
    EXPECT_EQ(panes[1]->width(), 200);
    EXPECT_EQ(panes[2]->width(), 300);
    frame.SetPaneText(1, QStringLiteral("all : 1 , fail : 0           31"));
    EXPECT_EQ(frame.PaneText(1), QStringLiteral("all : 1 , fail : 0           31"));

    for (const int command :
         {CommandId::SelectDevice, CommandId::Setting, CommandId::Alarm, CommandId::MaxMinDay, CommandId::MaxMin,
          CommandId::Calibration, CommandId::Language, CommandId::History, CommandId::Graph, CommandId::About,
          CommandId::UploadWeatherUnderground, CommandId::UploadWeatherBug, CommandId::UploadWeathercloud})
        EXPECT_NE(frame.CommandAction(command), nullptr) << command;
    EXPECT_EQ(frame.CommandAction(CommandId::SelectDevice)->iconText(), QStringLiteral("Gerät wählen"));
    EXPECT_EQ(frame.CommandAction(CommandId::History)->iconText(), Texts("Deutsch").Menu()[7].itemText);
}

TEST_F(MainFrame, MenusOpenWithAltAndTheirLetterF1ShowsHelpCtrlQCloses)
{
    CMainFrame frame(Services("English"), nullptr);
    QStringList titles;
    for (const QAction* menu : frame.menuBar()->actions())
        titles.append(menu->text());
    EXPECT_EQ(titles, (QStringList{QStringLiteral("&System"), QStringLiteral("&Record"), QStringLiteral("&Help")}));
    EXPECT_EQ(frame.CommandAction(CommandId::SelectDevice)->text(), QStringLiteral("&Select Device"));
    EXPECT_EQ(frame.CommandAction(CommandId::Setting)->text(), QStringLiteral("S&etting"));
    EXPECT_EQ(frame.CommandAction(CommandId::About)->text(), QStringLiteral("About Skyrill(&A)..."));

    auto* help = frame.findChild<QAction*>(QStringLiteral("help"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
    QString helpText;
    WhenDialogOpens([&helpText](QWidget* dialog) {
        helpText = FindControl<QTextBrowser>(dialog, HelpPage::kBrowser)->toPlainText();
        qobject_cast<QDialog*>(dialog)->reject();
    });
    help->trigger();
    EXPECT_TRUE(helpText.contains(QStringLiteral("Select Device"))) << helpText.toStdString();

    auto* quit = frame.findChild<QAction*>(QStringLiteral("quit"));
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    frame.show();
    quit->trigger();
    EXPECT_FALSE(frame.isVisible());
}

TEST_F(MainFrame, HasOneFixedSizeWithoutMaximizing)
{
    auto* view = new QWidget;
    view->setFixedSize(900, CMainFrame::kViewHeight);
    CMainFrame frame(Services("English"), view);
    frame.FixSize();
    EXPECT_EQ(frame.width(), 908);
    EXPECT_EQ(frame.minimumSize(), frame.maximumSize());
    EXPECT_FALSE(frame.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(MainFrame, ShowsWhatTheLinkReportsInThePanes)
{
    CMainFrame frame(Services("English"), nullptr);
    EXPECT_EQ(frame.PaneText(0), QStringLiteral("Searching for consoles … 0 answered so far"));
    frame.ShowNoDevice();
    EXPECT_EQ(frame.PaneText(2), QStringLiteral("Device :"));

    ConnectConsole();
    frame.ShowDevice(QStringLiteral("Garden"));
    frame.ShowPollCounters(7, 1, 42);
    EXPECT_EQ(frame.PaneText(0),
              QStringLiteral("Connected to Garden at 127.0.0.1:%1").arg(m_link.Options().consolePort));
    EXPECT_EQ(frame.PaneText(1), QStringLiteral("all : 7 , fail : 1           42"));
    EXPECT_EQ(frame.PaneText(2), QStringLiteral("Device : Garden"));

    HistoryDownloadState state;
    state.Downloading = 1;
    state.FetchedCount = 8;
    state.RainDoneCount = 2;
    frame.ShowDownloadProgress(state);
    EXPECT_EQ(frame.PaneText(0), QStringLiteral("Downloading history: 2 of 8 records"));
    state.Downloading = 0;
    frame.ShowDownloadProgress(state);
    const QString lastDownload = frame.PaneText(0);
    EXPECT_TRUE(lastDownload.startsWith(QStringLiteral("Last download "))
                && lastDownload.endsWith(QStringLiteral(": 8 records stored")))
        << lastDownload.toStdString();
    // A later download that fails leaves the last complete one shown.
    state.Downloading = 1;
    frame.ShowDownloadProgress(state);
    frame.ClearDownloadProgress();
    EXPECT_EQ(frame.PaneText(0), lastDownload);

    m_link.Connection().CloseConnection();
    frame.RefreshConsoleStatus();
    EXPECT_TRUE(frame.PaneText(0).startsWith(QStringLiteral("Console not answering since ")))
        << frame.PaneText(0).toStdString();
}

TEST_F(MainFrame, TheSyncReportTellsWhatADownloadStoredAndWhatTheConsoleLost)
{
    CMainFrame frame(Services("English"), nullptr);
    ConnectConsole();
    SyncReport report;
    report.fetched = 9;
    report.stored = 5;
    frame.ShowSyncReport(report);
    EXPECT_TRUE(frame.PaneText(0).endsWith(QStringLiteral(": 5 records stored"))) << frame.PaneText(0).toStdString();

    report.gap = SyncGap{*OleDate::FromParts(2024, 6, 1, 12), *OleDate::FromParts(2024, 6, 3, 8)};
    frame.ShowSyncReport(report);
    const QLocale locale;
    EXPECT_TRUE(frame.PaneText(0).endsWith(
        QStringLiteral(": 5 records stored · records lost at the console between %1 and %2")
            .arg(locale.toString(QDateTime(QDate(2024, 6, 1), QTime(12, 0)), QLocale::ShortFormat),
                 locale.toString(QDateTime(QDate(2024, 6, 3), QTime(8, 0)), QLocale::ShortFormat))))
        << frame.PaneText(0).toStdString();
}

TEST_F(MainFrame, NoConsoleFoundInTheSearchTimeIsToldOnceWithAWayToThePicker)
{
    CMainFrame::Services services = Services("English");
    services.consoleSearchTime = std::chrono::milliseconds(20);
    CMainFrame frame(std::move(services), nullptr);
    QMessageBox* notice = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        notice = frame.findChild<QMessageBox*>(QStringLiteral("noConsoleNotice"));
        return notice != nullptr;
    }));
    EXPECT_FALSE(notice->isModal());
    EXPECT_EQ(notice->text(),
              QStringLiteral("No console has answered on this network. If it is on another network, "
                             "enter its address in Select Device."));
    EXPECT_EQ(frame.PaneText(0), QStringLiteral("No console found – enter its address in Select Device"));

    QString opened;
    QTimer answerPicker;
    QObject::connect(&answerPicker, &QTimer::timeout, [&opened] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        }
    });
    answerPicker.start(std::chrono::milliseconds(5));
    QPushButton* pick = nullptr;
    for (QAbstractButton* button : notice->buttons())
        if (button->text() == QStringLiteral("Select Device"))
            pick = qobject_cast<QPushButton*>(button);
    ASSERT_NE(pick, nullptr);
    pick->click();
    ASSERT_TRUE(WaitFor([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QStringLiteral("Selectdev"));
}

TEST_F(MainFrame, DialogsOfTheConsoleWaitForAConsoleWhoseValuesWereRead)
{
    CMainFrame frame(Services("English"), nullptr);
    for (const int command :
         {CommandId::Setting, CommandId::Alarm, CommandId::MaxMin, CommandId::MaxMinDay, CommandId::Calibration})
        frame.CommandAction(command)->trigger();
    EXPECT_EQ(m_boxes.TakeTexts(), QStringList(5, QStringLiteral("Not connected to a console.")));

    ConnectConsole();
    m_reads = 0;
    frame.CommandAction(CommandId::Setting)->trigger();
    EXPECT_EQ(
        m_boxes.TakeTexts(),
        QStringList{QStringLiteral("The console's values have not been read yet. Please try again in a moment.")});
}

TEST_F(MainFrame, ShowsReceivedTextInABoxWithTheProgramName)
{
    CMainFrame frame(Services("English"), nullptr);
    frame.ShowReceivedText(QStringLiteral("ab"));
    const auto boxes = m_boxes.Take();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("ab"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Skyrill for WiFi"));
    EXPECT_EQ(boxes[0].buttons, BoxButtons::Ok);
}

TEST_F(MainFrame, EachCommandOpensItsDialog)
{
    ConnectConsole();
    CMainFrame frame(Services("English"), nullptr);
    const struct {
        int command;
        const char* dialog;
    } commands[] = {
        {CommandId::SelectDevice, "Selectdev"},
        {CommandId::Setting, "CSetting"},
        {CommandId::Alarm, "CAlarm"},
        {CommandId::MaxMin, "CMaxMin"},
        {CommandId::MaxMinDay, "CMAXMINDAY"},
        {CommandId::Calibration, "CalRain"},
        {CommandId::History, "History"},
        {CommandId::Graph, "Grapsh"},
        {CommandId::UploadWeatherUnderground, "UploadInt"},
        {CommandId::UploadWeatherBug, "UploadInt1"},
        {CommandId::UploadWeathercloud, "UploadInt2"},
        {CommandId::About, "CAboutDlg"},
        {CommandId::Language, "Language"},
    };
    for (const auto& c : commands) {
        QString opened;
        WhenDialogOpens([&opened](QWidget* dialog) {
            opened = QString::fromLatin1(dialog->metaObject()->className());
            qobject_cast<QDialog*>(dialog)->reject();
        });
        frame.CommandAction(c.command)->trigger();
        EXPECT_EQ(opened, QString::fromLatin1(c.dialog)) << c.command;
    }
    EXPECT_TRUE(m_jobs.Jobs().empty());
    EXPECT_FALSE(frame.RestartRequested());
}

TEST_F(MainFrame, ReportsFollowTheGraphInItsMenuAndOpenTheReportsWindow)
{
    CMainFrame frame(Services("Deutsch"), nullptr);
    QAction* reports = frame.CommandAction(CommandId::Reports);
    ASSERT_NE(reports, nullptr);
    EXPECT_EQ(QString(reports->text()).remove(QLatin1Char('&')), QStringLiteral("Berichte..."));
    const QList<QAction*> siblings = reports->associatedObjects().isEmpty()
        ? QList<QAction*>()
        : qobject_cast<QWidget*>(reports->associatedObjects().front())->actions();
    const qsizetype graph = siblings.indexOf(frame.CommandAction(CommandId::Graph));
    ASSERT_GE(graph, 0);
    EXPECT_EQ(siblings.indexOf(reports), graph + 1);

    QString opened;
    WhenDialogOpens([&opened](QWidget* dialog) {
        opened = QString::fromLatin1(dialog->metaObject()->className());
        qobject_cast<QDialog*>(dialog)->reject();
    });
    reports->trigger();
    EXPECT_EQ(opened, QStringLiteral("ReportsWindow"));
}

TEST_F(MainFrame, AFailingUploadIsToldInThePaneAndInItsDialogWhoseSaveLiftsTheRefusal)
{
    UploadService uploads(WeatherBugRefusesThePassword());
    CMainFrame::Services services = Services("English");
    services.uploads = &uploads;
    CMainFrame frame(std::move(services), nullptr);
    ConnectConsole();
    frame.RefreshConsoleStatus();
    EXPECT_EQ(frame.PaneText(0), QStringLiteral("Upload to WeatherBug failed: wrong password"));

    QString shown;
    WhenDialogOpens([this, &shown](QWidget* dialog) {
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("WeatherBug")))
                shown = label->text();
        m_boxes.Answer(BoxResult::Ok);
        FindControl<QPushButton>(dialog, 1)->click();
    });
    frame.CommandAction(CommandId::UploadWeatherBug)->trigger();

    EXPECT_TRUE(shown.contains(QStringLiteral("wrong password"))) << shown.toStdString();
    const auto statuses = uploads.Statuses();
    const auto weatherBug = std::ranges::find(statuses, UploadTarget::WeatherBug, &UploadStatus::target);
    ASSERT_NE(weatherBug, statuses.end());
    EXPECT_EQ(weatherBug->block, UploadBlock::None);
    EXPECT_TRUE(frame.PaneText(0).startsWith(QStringLiteral("Connected to "))) << frame.PaneText(0).toStdString();
}

// Upload -> WU-protocol servers...: a server added in the list is sent to
// from then on, without a restart.
TEST_F(MainFrame, AServerAddedToTheListOfWuProtocolServersIsStartedAtOnce)
{
    UploadServiceOptions options;
    options.databasePath = m_document.DatabasePath();
    options.settingsPath = m_dir.filePath(QStringLiteral("Main.ini"));
    options.reveal = [](const QString& stored) { return stored; };
    UploadService uploads(options);
    CMainFrame::Services services = Services("English");
    services.uploads = &uploads;
    CMainFrame frame(std::move(services), nullptr);
    ASSERT_EQ(frame.CommandAction(CommandId::UploadWuProtocolServers)->text().remove(u'&'),
              QStringLiteral("WU-protocol servers..."));

    WhenDialogOpens([this](QWidget* list) {
        WhenDialogOpens([this](QWidget* account) {
            account->findChild<QLineEdit*>(QStringLiteral("URL"))->setText(QStringLiteral("http://127.0.0.1:9/wu.php"));
            account->findChild<QLineEdit*>(QStringLiteral("StationID"))->setText(QStringLiteral("BRIDGE"));
            account->findChild<QLineEdit*>(QStringLiteral("Password"))->setText(QStringLiteral("pw"));
            FindControl<QCheckBox>(account, 1237)->setChecked(true);
            m_boxes.Answer(BoxResult::Ok);
            FindControl<QPushButton>(account, 1)->click();
        });
        list->findChild<QPushButton*>(QStringLiteral("add"))->click();
        list->findChild<QPushButton*>(QStringLiteral("close"))->click();
    });
    frame.CommandAction(CommandId::UploadWuProtocolServers)->trigger();

    EXPECT_EQ(uploads.Running(), std::vector<UploadTarget>{WuProtocolTarget(1)});
}

TEST_F(MainFrame, AFailingUploadJoinsTheDownloadLineWithTheWholeLineInTheTooltip)
{
    UploadService uploads(WeatherBugRefusesThePassword());
    CMainFrame::Services services = Services("English");
    services.uploads = &uploads;
    CMainFrame frame(std::move(services), nullptr);
    ShowADownload(frame, 12);

    const QString line = frame.PaneText(0);
    EXPECT_TRUE(line.contains(QStringLiteral("12"))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral(" · Upload to WeatherBug failed: wrong password"))) << line.toStdString();
    const auto panes = frame.statusBar()->findChildren<QLabel*>();
    const auto pane = std::ranges::find(panes, line, &QLabel::text);
    ASSERT_NE(pane, panes.end());
    EXPECT_EQ((*pane)->toolTip(), line);
}

// The shared archive's catch-up joins the news while records wait for it,
// and leaves once the last batch is confirmed.
TEST_F(MainFrame, TheSharedArchivesCatchUpJoinsTheNewsWhileRecordsWait)
{
    MirrorProgress progress;
    CMainFrame::Services services = Services("English");
    services.archiveProgress = &progress;
    CMainFrame frame(std::move(services), nullptr);
    ShowADownload(frame, 12);
    const QString news = frame.PaneText(0);

    progress.Set({123'456, 876'544});
    frame.RefreshConsoleStatus();
    EXPECT_EQ(frame.PaneText(0), news + QStringLiteral(" · Shared archive: 123,456 of 1,000,000 records sent"));
    progress.Set({0, 0});
    frame.RefreshConsoleStatus();
    EXPECT_EQ(frame.PaneText(0), news);
}

TEST_F(MainFrame, ReadingsAreStaleWhileTheConsoleDoesNotAnswerAndCurrentAgainAfterTheNextRead)
{
    CMainFrame frame(Services("English"), nullptr);
    QList<QDateTime> told;
    QObject::connect(&frame, &CMainFrame::readingsStale, [&told](const QDateTime& last) { told.append(last); });
    ConnectConsole();
    const QDateTime before = QDateTime::currentDateTime();
    frame.RefreshConsoleStatus(); // the first reading is taken in
    EXPECT_TRUE(told.isEmpty());

    m_link.Connection().CloseConnection();
    frame.RefreshConsoleStatus();
    frame.RefreshConsoleStatus(); // told once, not at every refresh
    ASSERT_EQ(told.size(), 1);
    EXPECT_GE(told[0], before);
    EXPECT_LE(told[0], QDateTime::currentDateTime());

    ASSERT_TRUE(m_link.Connection().Connect(QStringLiteral("127.0.0.1"), m_listener.serverPort()));
    m_reads = 2;
    frame.RefreshConsoleStatus();
    ASSERT_EQ(told.size(), 2);
    EXPECT_FALSE(told[1].isValid());
}

TEST_F(MainFrame, MaxMinShowsTheSameDialogRefreshedFromTheDocumentAtEveryOpening)
{
    ConnectConsole();
    CMainFrame frame(Services("English"), nullptr);
    std::vector<std::pair<QWidget*, QString>> shown;
    const auto openWith = [&](float indoorMaximum) {
        m_document.StationDataShared().Modify(
            [indoorMaximum](StationData& block) { block.MaxRecord.InTemp = indoorMaximum; });
        WhenDialogOpens([&shown](QWidget* dialog) {
            shown.emplace_back(dialog, FindControl<QLineEdit>(dialog, kIndoorMaximum)->text());
            qobject_cast<QDialog*>(dialog)->reject();
        });
        frame.CommandAction(CommandId::MaxMin)->trigger();
    };
    openWith(25.0F);
    openWith(18.5F);
    ASSERT_EQ(shown.size(), 2U);
    QWidget* const kept = &frame.MaxMinDialog();
    EXPECT_EQ(shown[0].first, kept);
    EXPECT_EQ(shown[1].first, kept);
    EXPECT_EQ(shown[0].second, QStringLiteral("25.0 °C"));
    EXPECT_EQ(shown[1].second, QStringLiteral("18.5 °C"));
}

TEST_F(MainFrame, AnOpenMaxMinShowsTheValuesReadBackAfterItsClear)
{
    ConnectConsole();
    CMainFrame frame(Services("English"), nullptr);
    m_document.StationDataShared().Modify([](StationData& block) { block.MaxRecord.InTemp = 25.0F; });
    QStringList shown;
    m_boxes.Answer(BoxResult::Ok); // clear them
    WhenDialogOpens([&](QWidget* dialog) {
        const auto indoorMaximum = [dialog] { return FindControl<QLineEdit>(dialog, kIndoorMaximum)->text(); };
        shown.append(indoorMaximum());
        FindControl<QPushButton>(dialog, CMaxMinBase::kClear)->click();
        // The clear's job done, the next live read brings what the console now holds.
        m_document.StationDataShared().Modify([](StationData& block) { block.MaxRecord.InTemp = 21.5F; });
        frame.ShowNewReadings();
        shown.append(indoorMaximum());
        ++m_reads;
        frame.ShowNewReadings();
        shown.append(indoorMaximum());
        qobject_cast<QDialog*>(dialog)->reject();
    });
    frame.CommandAction(CommandId::MaxMin)->trigger();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("25.0 °C"), QStringLiteral("25.0 °C"), QStringLiteral("21.5 °C")}));
    ASSERT_EQ(m_jobs.Jobs().size(), 1U);
    m_boxes.TakeTexts();
}

TEST_F(MainFrame, HistoryClearDataAsksThePollingWorkerToEmptyTheDatabase)
{
    CMainFrame frame(Services("English"), nullptr);
    m_boxes.Answer(BoxResult::Ok);
    WhenDialogOpens([](QWidget* dialog) {
        FindControl<QPushButton>(dialog, History::ClearDataButton)->click();
        qobject_cast<QDialog*>(dialog)->reject();
    });
    frame.CommandAction(CommandId::History)->trigger();
    EXPECT_EQ(m_resetRequests, 1);
    EXPECT_EQ(m_boxes.TakeTexts(),
              (QStringList{QStringLiteral("Are you sure to clear the history from database?"),
                           QStringLiteral("Successfully Deleted")}));
}

// A program run in folders of its own; the start-up dialogs are answered by the test.
class ProgramRun : public testing::Test {
protected:
    std::unique_ptr<CBrelvaneApp> MakeProgram(std::function<void(const QString&)> chooseLanguage = {},
                                              const QString& dataFolder = QStringLiteral("SkyrillWiFi"))
    {
        ProgramOptions options;
        options.dataDir = m_data.filePath(dataFolder);
        CBrelvaneApp::Environment environment;
        environment.runtimeDir = m_runtime.path();
        environment.program = QStringLiteral("skyrill");
        environment.arguments = QStringList{QStringLiteral("--data-dir"), options.dataDir};
        environment.dialogs.chooseLanguage = [this, chooseLanguage](const QString& settings, const InterfaceTexts&) {
            ++m_languageAsked;
            if (chooseLanguage)
                chooseLanguage(settings);
        };
        environment.discovery.localPort = 0; // tests run side by side
        environment.dialogs.pickAdapter = [this](StationLink&) {
            ++m_adapterAsked;
            return m_adapterChosen;
        };
        environment.presentBox = [this](const MessageBoxRequest& box) { return m_boxes.Show(box); };
        environment.tellStandardError = [this](const QString& line) { m_standardError.append(line); };
        environment.startProgram = [this](const QString& program, const QStringList& arguments) {
            m_started.append(program + u' ' + arguments.join(u' '));
            // The new copy takes the lock while this one is still closing.
            SingleInstanceLock newCopy(m_runtime.path());
            m_newCopyRefused = !newCopy.TryLock();
            return true;
        };
        return std::make_unique<CBrelvaneApp>(options, environment);
    }

    QString Settings() const { return DataDirectory::SettingsPath(m_data.filePath(QStringLiteral("SkyrillWiFi"))); }
    // An older Main.ini, with the upload password in the clear.
    void WritePlainPassword() const
    {
        ASSERT_TRUE(QDir().mkpath(m_data.filePath(QStringLiteral("SkyrillWiFi"))));
        ASSERT_TRUE(PrivateProfile::WriteString(Settings(), QStringLiteral("Upload"), QStringLiteral("Password"),
                                                QStringLiteral("old-plain-pw")));
    }
    QString StoredLanguage() const
    {
        return PrivateProfile::ReadString(Settings(), QStringLiteral("Language"), QStringLiteral("Language"));
    }

    // Serves the event loop until the condition holds; the limit only ends a hung test.
    static bool ServeUntil(const std::function<bool()>& condition)
    {
        QDeadlineTimer giveUp(std::chrono::seconds(30));
        while (!condition()) {
            if (giveUp.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    ScriptedBoxes m_boxes;
    QTemporaryDir m_data;
    QTemporaryDir m_runtime;
    int m_languageAsked = 0;
    int m_adapterAsked = 0;
    bool m_adapterChosen = true;
    QStringList m_started;
    bool m_newCopyRefused = true;
    QStringList m_standardError;
};

TEST_F(ProgramRun, FirstStartPreparesTheDataFolderAndAsksTheLanguageOnce)
{
    {
        auto program = MakeProgram([](const QString& settings) {
            PrivateProfile::WriteString(settings, QStringLiteral("Language"), QStringLiteral("Language"),
                                        QStringLiteral("Polish"));
        });
        ASSERT_TRUE(program->InitInstance());
        EXPECT_EQ(m_languageAsked, 1);
        EXPECT_EQ(m_adapterAsked, 1);
        EXPECT_TRUE(QFile::exists(Settings()));
        EXPECT_EQ(StoredLanguage(), QStringLiteral("Polish"));
        ASSERT_NE(program->MainFrame(), nullptr);
        EXPECT_TRUE(program->MainFrame()->isVisible());
        EXPECT_EQ(program->MainFrame()->width(), 908);
    }
    auto later = MakeProgram();
    ASSERT_TRUE(later->InitInstance());
    EXPECT_EQ(m_languageAsked, 1);
    EXPECT_EQ(later->MainFrame()->CommandAction(CommandId::History)->iconText(), Texts("Polish").Menu()[7].itemText);
}

TEST_F(ProgramRun, ASecondCopyEndsAndBringsTheRunningWindowToTheFront)
{
    auto first = MakeProgram();
    ASSERT_TRUE(first->InitInstance());
    first->MainFrame()->showMinimized();
    ASSERT_TRUE(first->MainFrame()->isMinimized());
    auto second = MakeProgram();
    EXPECT_FALSE(second->InitInstance());
    EXPECT_EQ(second->MainFrame(), nullptr);
    EXPECT_EQ(m_languageAsked, 1);
    EXPECT_EQ(m_adapterAsked, 1);
    EXPECT_TRUE(ServeUntil([&first] { return !first->MainFrame()->isMinimized(); }));
    EXPECT_TRUE(m_boxes.Take().isEmpty());
}

TEST_F(ProgramRun, CopiesOnTwoDataFoldersRunSideBySideAndACopyOnATakenOneSaysWhyItEnds)
{
    auto first = MakeProgram();
    ASSERT_TRUE(first->InitInstance());
    auto secondStation = MakeProgram({}, QStringLiteral("SecondStation"));
    ASSERT_TRUE(secondStation->InitInstance());
    EXPECT_TRUE(m_standardError.isEmpty());

    secondStation->MainFrame()->showMinimized();
    auto again = MakeProgram({}, QStringLiteral("SecondStation"));
    EXPECT_FALSE(again->InitInstance());
    EXPECT_TRUE(ServeUntil([&secondStation] { return !secondStation->MainFrame()->isMinimized(); }));
    ASSERT_EQ(m_standardError.size(), 1);
    EXPECT_EQ(m_standardError[0],
              QStringLiteral("Another copy of the program runs on the data folder %1: its window was brought to the "
                             "front, and this copy ends.")
                  .arg(QDir::toNativeSeparators(m_data.filePath(QStringLiteral("SecondStation")))));
    EXPECT_TRUE(m_boxes.Take().isEmpty());
}

TEST_F(ProgramRun, ACopyThatCannotReachTheRunningOneSaysSo)
{
    SingleInstanceLock starting(m_runtime.path()); // a copy still at its start-up dialogs: no channel yet
    ASSERT_TRUE(starting.TryLock());
    auto second = MakeProgram();
    EXPECT_FALSE(second->InitInstance());
    EXPECT_EQ(m_adapterAsked, 0);
    const auto boxes = m_boxes.Take();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, Texts("English").Text(TextId::AlreadyRunning));
    EXPECT_EQ(boxes[0].icon, BoxIcon::Warning);
}

TEST_F(ProgramRun, WithoutAFolderOfTheUsersOwnForTheLockTheProgramSaysWhyAndEnds)
{
    ProgramOptions options;
    options.dataDir = m_data.path();
    CBrelvaneApp::Environment environment;
    environment.runtimeDir = QString(); // none could be had
    environment.presentBox = [this](const MessageBoxRequest& box) { return m_boxes.Show(box); };
    environment.dialogs.pickAdapter = [this](StationLink&) {
        ++m_adapterAsked;
        return true;
    };
    CBrelvaneApp program(options, environment);
    EXPECT_FALSE(program.InitInstance());
    EXPECT_EQ(m_adapterAsked, 0);
    const QStringList texts = m_boxes.TakeTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0],
              Texts("English")
                  .Text(TextId::NoPrivateLockFolder)
                  .arg(QDir::toNativeSeparators(SingleInstanceLock::FallbackDirectory())));
}

TEST_F(ProgramRun, APlainPasswordOfAnOlderFileIsProtectedAtStart)
{
    // The key file goes to the user's own data location: here, a folder of the test's.
    QTemporaryDir userData;
    const EnvironmentOverride userDataHome("XDG_DATA_HOME", QFile::encodeName(userData.path()));
    WritePlainPassword();
    auto program = MakeProgram();
    ASSERT_TRUE(program->InitInstance());
    EXPECT_TRUE(PasswordVault::IsProtected(
        PrivateProfile::ReadString(Settings(), QStringLiteral("Upload"), QStringLiteral("Password"))));
}

TEST_F(ProgramRun, APlainPasswordThatCannotBeProtectedIsToldNotKeptSilently)
{
    // The user's data location is a file: no key file can be made under it.
    QTemporaryDir userData;
    const QString blocked = userData.filePath(QStringLiteral("not-a-folder"));
    QFile blocker(blocked);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const EnvironmentOverride userDataHome("XDG_DATA_HOME", QFile::encodeName(blocked));
    WritePlainPassword();
    auto program = MakeProgram();
    ASSERT_TRUE(program->InitInstance());
    EXPECT_EQ(PrivateProfile::ReadString(Settings(), QStringLiteral("Upload"), QStringLiteral("Password")),
              QStringLiteral("old-plain-pw"));
    const auto boxes = m_boxes.Take();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text,
              Texts("English")
                  .Text(TextId::PlainPasswordKept)
                  .arg(QDir::toNativeSeparators(PasswordVault::DefaultKeyFilePath())));
}

TEST_F(ProgramRun, ClosingTheAdapterPickerEndsTheProgramWithoutAWindow)
{
    m_adapterChosen = false;
    auto program = MakeProgram();
    EXPECT_FALSE(program->InitInstance());
    EXPECT_EQ(program->MainFrame(), nullptr);
}

TEST_F(ProgramRun, ALanguageChangeRestartsWithACopyThatIsNotRefused)
{
    auto program = MakeProgram();
    ASSERT_TRUE(program->InitInstance());
    CMainFrame* frame = program->MainFrame();

    WhenDialogOpens([](QWidget* dialog) { FindControl<QPushButton>(dialog, Language::kCancel)->click(); });
    frame->CommandAction(CommandId::Language)->trigger();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(m_started.isEmpty());

    WhenDialogOpens([](QWidget* dialog) {
        FindControl<QComboBox>(dialog, Language::kLanguageList)->setCurrentText(QStringLiteral("Français"));
        FindControl<QPushButton>(dialog, Language::kOk)->click();
    });
    frame->CommandAction(CommandId::Language)->trigger();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(StoredLanguage(), QStringLiteral("French"));
    ASSERT_EQ(m_started.size(), 1);
    EXPECT_EQ(m_started[0], QStringLiteral("skyrill --data-dir ") + m_data.filePath(QStringLiteral("SkyrillWiFi")));
    EXPECT_FALSE(m_newCopyRefused);
}

} // namespace

// The broker's state joins the download's news once MQTT is on, in the
// interface language; MQTT off adds nothing.
TEST_F(MainFrame, TheBrokerStateJoinsTheDownloadsNews)
{
    CMainFrame frame(Services("English"), nullptr);
    ConnectConsole();
    SyncReport report;
    report.fetched = 3;
    report.stored = 3;
    frame.ShowSyncReport(report);
    const QString news = frame.PaneText(0);

    frame.ShowMqttStatus({MqttState::Off, QStringLiteral("broker.lan"), 1883, {}, 0});
    EXPECT_EQ(frame.PaneText(0), news);
    frame.ShowMqttStatus({MqttState::Connected, QStringLiteral("broker.lan"), 1883, {}, 0});
    EXPECT_EQ(frame.PaneText(0), news + QStringLiteral(" · MQTT: connected to broker.lan"));
    frame.ShowMqttStatus(
        {MqttState::CannotConnect, QStringLiteral("broker.lan"), 1883, QStringLiteral("connection refused"), 0});
    EXPECT_EQ(frame.PaneText(0),
              news + QStringLiteral(" · MQTT: cannot connect to broker.lan:1883: connection refused"));
}

TEST_F(MainFrame, TheSyncReportTellsOfRecordsSetAsideRainUnknownAndTheConsolesClock)
{
    CMainFrame frame(Services("English"), nullptr);
    ConnectConsole();
    SyncReport report;
    report.stored = 3;
    report.CountSetAside(*OleDate::FromParts(2024, 5, 6, 10));
    report.CountSetAside(*OleDate::FromParts(2024, 5, 7, 20, 15));
    report.rainUnknownBefore = *OleDate::FromParts(2024, 5, 7, 10);
    report.consoleClockMinutes = -14;
    frame.ShowSyncReport(report);
    const QLocale locale;
    const auto shown = [&locale](int day, int hour, int minute) {
        return locale.toString(QDateTime(QDate(2024, 5, day), QTime(hour, minute)), QLocale::ShortFormat);
    };
    EXPECT_TRUE(frame.PaneText(0).endsWith(
        QStringLiteral(": 3 records stored · 2 records at times already stored with other readings set aside: %1 to "
                       "%2 · rain before %3 unknown: counter of another console · The console's clock is 14 minutes "
                       "behind this computer's")
            .arg(shown(6, 10, 0), shown(7, 20, 15), shown(7, 10, 0))))
        << frame.PaneText(0).toStdString();
}
