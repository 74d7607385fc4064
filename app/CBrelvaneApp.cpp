#include "app/CBrelvaneApp.h"

#include "app/CMainFrame.h"
#include "app/CopyDataChannel.h"
#include "app/DataDirectory.h"
#include "app/InterfaceLanguage.h"
#include "app/Language.h"
#include "app/LanguageSelection.h"
#include "app/LocalIP.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

namespace {

QString ChooseDataDir(const ProgramOptions& options)
{
    if (!options.dataDir.isEmpty())
        return QDir(options.dataDir).absolutePath();
    if (options.demo) // the demo never touches the user's own settings and history
        return DataDirectory::DefaultPath() + QStringLiteral("-demo");
    return DataDirectory::DefaultPath();
}

} // namespace

CBrelvaneApp::CBrelvaneApp(ProgramOptions options, Environment environment)
    : m_options(std::move(options)),
      m_environment(std::move(environment)),
      m_strDataDir(ChooseDataDir(m_options)),
      m_hInstanceMutex(m_environment.runtimeDir),
      m_link(m_environment.link)
{
}

CBrelvaneApp::~CBrelvaneApp()
{
    // Threads waiting for the windows are released before anything they use goes.
    m_uiThread.Close();
}

QString CBrelvaneApp::SettingsPath() const
{
    return DataDirectory::SettingsPath(m_strDataDir);
}

bool CBrelvaneApp::InitInstance()
{
    if (!m_hInstanceMutex.TryLock())
        return false; // another copy runs: end silently

    DataDirectory::Prepare(m_strDataDir);

    const int language = SelectInterfaceLanguage(SettingsPath(), [this] {
        InterfaceTexts english;
        english.Load(InterfaceLanguage::kDefault);
        m_environment.dialogs.chooseLanguage(SettingsPath(), english);
    });
    m_texts.Load(language);
    m_link.SetSettingsPath(SettingsPath());

    if (!m_environment.dialogs.pickAdapter(m_link))
        return false; // closed by the user: no window

    m_copyData = std::make_unique<CopyDataChannel>();
    m_copyData->Listen(m_environment.runtimeDir);

    auto* view = new QWidget;
    view->setFixedSize(900, CMainFrame::kViewHeight);
    m_frame = std::make_unique<CMainFrame>(
        CMainFrame::Services{
            .texts = m_texts,
            .settingsPath = SettingsPath(),
            .boxes = m_boxes,
            .link = m_link,
            .restartProgram = [this] { RestartProgram(); },
        },
        view);
    QObject::connect(m_copyData.get(), &CopyDataChannel::textReceived, m_frame.get(), &CMainFrame::ShowReceivedText);

    m_frame->FixSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_frame->move(screen->availableGeometry().center() - m_frame->rect().center());
    m_frame->show();
    return true;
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
    m_environment.startProgram(m_environment.program, m_environment.arguments); // a failure ends the program anyway
}
