#include "LinkToSimulatedConsole.h"

#include "settings/PrivateProfile.h"
#include "link/StationDiscovery.h"
#include "settings/ChosenStation.h"

#include <QHostAddress>
#include <QTemporaryDir>

#include <atomic>

namespace {

constexpr std::uint32_t kLoopback = 0x7F000001;

class Discovery : public LinkToSimulatedConsole {
protected:
    Discovery()
    {
        console.SetName(QStringLiteral("Garden"));
        // Tests ask the console directly: the "broadcast" address of the one adapter is loopback itself.
        link.Directory().SetAdapterTable({{QStringLiteral("127.0.0.1")}, {kLoopback}});
        link.Directory().ChooseAdapter(QStringLiteral("127.0.0.1"), 0);
    }

    DiscoveryOptions Options() const
    {
        return {.consolePort = console.DiscoveryPort(), .localPort = 0, .tick = std::chrono::milliseconds(5)};
    }

    StationLink link;
};

TEST_F(Discovery, TheConfiguredConsoleIsFoundChosenAndConnected)
{
    QTemporaryDir directory;
    const QString settings = directory.filePath(QStringLiteral("Main.ini"));
    ASSERT_TRUE(
        PrivateProfile::WriteString(settings, QStringLiteral("DEV"), QStringLiteral("DEV"), QStringLiteral("Garden")));
    StationDiscovery discovery(link, Options());
    std::atomic<bool> pollingStarted{false};
    discovery.Start([settings] { return ChosenStation::Read(settings); }, [&] { pollingStarted = true; });

    ASSERT_TRUE(Eventually([&] { return link.Directory().CurrentAddress() == QStringLiteral("127.0.0.1"); }));
    EXPECT_EQ(link.Directory().CurrentName(), QStringLiteral("Garden"));
    EXPECT_EQ(link.Directory().Stations(), (std::map<QString, QString>{{"Garden", "127.0.0.1"}}));
    EXPECT_TRUE(Eventually([&] { return pollingStarted.load(); }));

    StationLink connecting({.consolePort = console.TcpPort()});
    connecting.Directory().SetCurrentAddress(link.Directory().CurrentAddress());
    EXPECT_TRUE(connecting.ConnectStation());
    discovery.Stop();
}

TEST_F(Discovery, AnotherConsoleIsListedButNotChosen)
{
    link.Directory().SetConfiguredName(QStringLiteral("Shed"));
    StationDiscovery discovery(link, Options());
    ASSERT_TRUE(discovery.OpenDiscoverySocket());
    discovery.StartThreads();
    ASSERT_TRUE(Eventually([&] { return link.Directory().Stations().count(QStringLiteral("Garden")) == 1; }));
    EXPECT_TRUE(link.Directory().CurrentAddress().isEmpty());
}

TEST_F(Discovery, ANameWithControlCharactersIsListedWithoutThem)
{
    console.SetName(QStringLiteral("EVIL\nFAKECONSOLE\t6.6.6.6"));
    StationDiscovery discovery(link, Options());
    ASSERT_TRUE(discovery.OpenDiscoverySocket());
    discovery.StartReceiver();
    ASSERT_TRUE(discovery.SendDiscovery());
    ASSERT_TRUE(Eventually([&] { return !link.Directory().Stations().empty(); }));
    EXPECT_EQ(link.Directory().Stations(), (std::map<QString, QString>{{"EVILFAKECONSOLE6.6.6.6", "127.0.0.1"}}));
}

TEST_F(Discovery, NothingIsSentWithoutADestination)
{
    StationDiscovery discovery(link, Options());
    ASSERT_TRUE(discovery.OpenDiscoverySocket());
    link.Directory().ChooseAdapter(QStringLiteral("127.0.0.1"), 1); // an entry without a broadcast address
    EXPECT_FALSE(discovery.SendDiscovery());
    link.Directory().ChooseAdapter(QStringLiteral("127.0.0.1"), -1); // no adapter picked
    EXPECT_FALSE(discovery.SendDiscovery());
    link.Directory().ChooseAdapter(QStringLiteral("127.0.0.1"), 0);
    EXPECT_TRUE(discovery.SendDiscovery());
    EXPECT_TRUE(Eventually([&] { return console.DiscoveryCount() == 1; }));
}

TEST_F(Discovery, NothingIsSentWhenTheSocketCannotBeBound)
{
    for (const QString& address : {QString(), QStringLiteral("not an address"), QStringLiteral("192.0.2.1")}) {
        link.Directory().ChooseAdapter(address, 0);
        StationDiscovery discovery(link, Options());
        EXPECT_FALSE(discovery.OpenDiscoverySocket()) << address.toStdString();
        EXPECT_FALSE(discovery.SendDiscovery());
    }
    EXPECT_EQ(console.DiscoveryCount(), 0);
}

TEST_F(Discovery, ThreadsEndOnStopAndOnDestruction)
{
    {
        StationDiscovery discovery(link, Options());
        ASSERT_TRUE(discovery.OpenDiscoverySocket());
        discovery.StartThreads();
        discovery.Stop();
        EXPECT_EQ(discovery.LocalPort(), 0);
    }
    StationDiscovery discovery(link, Options());
    discovery.Start({}, {});
}

} // namespace
