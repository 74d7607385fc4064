// Start-up with a console given by its address, and the adapter offered
// first: the program in folders of its own, its start-up dialogs answered by
// the test, the console simulated on loopback.
#include "app/CBrelvaneApp.h"
#include "settings/ChosenStation.h"
#include "settings/DataDirectory.h"
#include "tools/simulator/ConsoleSimulator.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {

class StartWithConsoleAddress : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_console.Start());
        ASSERT_TRUE(QDir().mkpath(DataDir()));
    }

    std::unique_ptr<CBrelvaneApp> MakeProgram(std::optional<ConsoleAddress> console = {})
    {
        ProgramOptions options;
        options.dataDir = DataDir();
        options.console = console;
        CBrelvaneApp::Environment environment;
        environment.runtimeDir = m_runtime.path();
        environment.program = QStringLiteral("skyrill");
        environment.dialogs.chooseLanguage = [](const QString&, const InterfaceTexts&) {};
        environment.dialogs.pickAdapter = [this](StationLink& link) {
            m_offeredFirst = link.Directory().BindAddress();
            link.Directory().ChooseAdapter(QStringLiteral("127.0.0.1"), -1); // no broadcast: nothing is sent
            return true;
        };
        environment.discovery.localPort = 0; // tests run side by side
        environment.startProgram = [](const QString&, const QStringList&) { return true; };
        return std::make_unique<CBrelvaneApp>(options, environment);
    }

    static bool Connected(CBrelvaneApp& program)
    {
        return QTest::qWaitFor([&] { return !program.Link().Connection().Disconnected(); }, 10000);
    }

    QString DataDir() const { return m_data.filePath(QStringLiteral("SkyrillWiFi")); }
    QString Settings() const { return DataDirectory::SettingsPath(DataDir()); }
    QString ConsoleText() const { return QStringLiteral("127.0.0.1:%1").arg(m_console.TcpPort()); }

    ConsoleSimulator m_console{{.tcpPort = 0, .discoveryPort = 0}};
    QTemporaryDir m_data;
    QTemporaryDir m_runtime;
    QString m_offeredFirst;
};

TEST_F(StartWithConsoleAddress, ARememberedAddressIsConnectedWithoutDiscovery)
{
    ChosenStation::RememberAddress(Settings(), ConsoleText());
    const auto program = MakeProgram();
    ASSERT_TRUE(program->InitInstance());
    EXPECT_TRUE(Connected(*program));
    EXPECT_EQ(program->Link().Directory().Chosen().port, m_console.TcpPort());
}

TEST_F(StartWithConsoleAddress, TheConsoleOnTheCommandLineIsConnectedWithoutAskingAndRemembered)
{
    const auto program = MakeProgram(ConsoleAddress{QStringLiteral("127.0.0.1"), m_console.TcpPort()});
    ASSERT_TRUE(program->InitInstance());
    EXPECT_TRUE(Connected(*program));
    EXPECT_EQ(ChosenStation::ReadAddress(Settings()), ConsoleText());
}

TEST_F(StartWithConsoleAddress, TheAdapterUsedLastIsOfferedFirst)
{
    ASSERT_TRUE(MakeProgram()->InitInstance());
    EXPECT_TRUE(m_offeredFirst.isEmpty());
    EXPECT_EQ(ChosenStation::ReadLocalAddress(Settings()), QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(MakeProgram()->InitInstance());
    EXPECT_EQ(m_offeredFirst, QStringLiteral("127.0.0.1"));
}

} // namespace
