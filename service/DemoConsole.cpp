#include "service/DemoConsole.h"

#include "link/LinkOptions.h"
#include "link/StationDiscovery.h"
#include "link/StationLink.h"
#include "settings/DataDirectory.h"
#include "settings/MainIni.h"
#include "settings/PrivateProfile.h"

#include <QDir>
#include <QHostAddress>

namespace {

ConsoleSimulator::Options DemoOptions()
{
    ConsoleSimulator::Options options;
    options.tcpPort = 0;
    options.discoveryPort = 0;
    options.demo = true;
    return options;
}

} // namespace

DemoConsole::DemoConsole() : m_console(DemoOptions())
{
}

bool DemoConsole::Start()
{
    return m_console.Start();
}

void DemoConsole::Configure(LinkOptions& link, DiscoveryOptions& discovery) const
{
    link.consolePort = m_console.TcpPort();
    discovery.consolePort = m_console.DiscoveryPort();
    discovery.localPort = 0; // the console answers whatever port asked
}

void DemoConsole::ChooseLoopback(StationLink& link)
{
    const QString loopback = QHostAddress(QHostAddress::LocalHost).toString();
    link.Directory().SetAdapterTable({{loopback}, {QHostAddress(QHostAddress::LocalHost).toIPv4Address()}});
    link.Directory().ChooseAdapter(loopback, 0);
}

void DemoConsole::PrepareDataFolder(const QString& dataDir)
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

QString DemoConsole::DemoDataDirectory()
{
    return DataDirectory::DefaultPath() + QStringLiteral("-demo");
}
