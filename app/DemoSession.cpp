#include "app/DemoSession.h"

#include "app/CMainFrame.h"
#include "settings/DataDirectory.h"
#include "settings/MainIni.h"
#include "settings/PrivateProfile.h"

#include <QApplication>
#include <QDir>
#include <QHostAddress>
#include <QTextStream>
#include <QTimer>

namespace {

ConsoleSimulator::Options DemoOptions()
{
    ConsoleSimulator::Options options;
    options.tcpPort = 0;
    options.discoveryPort = 0;
    options.demo = true;
    return options;
}

constexpr auto kScreenshotPatience = std::chrono::minutes(3);

} // namespace

DemoSession::DemoSession() : m_console(DemoOptions())
{
}

bool DemoSession::Start()
{
    return m_console.Start();
}

void DemoSession::Configure(CBrelvaneApp::Environment& environment) const
{
    environment.link.consolePort = m_console.TcpPort();
    environment.discovery.consolePort = m_console.DiscoveryPort();
    environment.discovery.localPort = 0; // the console answers whatever port asked
    // Discovery asks the loopback console directly; nothing goes to the network.
    environment.dialogs.pickAdapter = [](StationLink& link) {
        const QString loopback = QHostAddress(QHostAddress::LocalHost).toString();
        link.Directory().SetAdapterTable({{loopback}, {QHostAddress(QHostAddress::LocalHost).toIPv4Address()}});
        link.Directory().ChooseAdapter(loopback, 0);
        return true;
    };
}

void DemoSession::PrepareDataFolder(const QString& dataDir)
{
    if (DataDirectory::Prepare(dataDir) == PrivateFolder::Access::Missing)
        return; // nothing to write into: the database says so when the program opens it
    const QString settings = DataDirectory::SettingsPath(dataDir);
    if (PrivateProfile::ReadString(settings, MainIni::kLanguageSection, MainIni::kLanguageKey).isEmpty())
        PrivateProfile::WriteString(settings, MainIni::kLanguageSection, MainIni::kLanguageKey,
                                    QStringLiteral("English"));
    PrivateProfile::WriteString(settings, MainIni::kDeviceSection, MainIni::kDeviceKey, m_console.Snapshot().Name);
    // The simulated console listens on a new port at every run: discovery finds it.
    PrivateProfile::WriteString(settings, MainIni::kDeviceSection, MainIni::kConsoleAddressKey, QString());
    m_console.KeepDemoMemoryIn(QDir(dataDir).filePath(QStringLiteral("DemoConsole.mem")));
}

void DemoSession::SaveScreenshotWhenLive(CBrelvaneApp& program, const QString& path)
{
    auto* context = new QObject(program.MainFrame());
    QObject::connect(&program.LinkReports(), &ViewMessageRelay::pollCounters, context,
                     [context, frame = program.MainFrame(), path](int pollCount, int, int) {
                         if (pollCount < 3) // live values, records and settings read once
                             return;
                         delete context; // once only
                         QTimer::singleShot(0, frame, [frame, path] {
                             const bool saved = frame->grab().save(path);
                             if (!saved)
                                 QTextStream(stderr) << "Cannot write the picture to " << path << '\n';
                             QApplication::exit(saved ? 0 : 1);
                         });
                     });
    QTimer::singleShot(kScreenshotPatience, program.MainFrame(), [] {
        QTextStream(stderr) << "No live values from the simulated console; no picture taken.\n";
        QApplication::exit(1);
    });
}
