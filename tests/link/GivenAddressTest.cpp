// A console given by its address: typed into the picker, named on the command
// line, or remembered from an earlier run.
#include "ClosedPort.h"
#include "ScriptedConsole.h"

#include "link/StationLink.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const ConsoleAddress kTyped{QStringLiteral("192.168.7.20"), 45001};

class GivenAddress : public testing::Test {
protected:
    GivenAddress()
    {
        link.Directory().SetRememberStation([this](const QString& name, const QString& address) {
            remembered.push_back({name, address});
        });
    }

    struct Remembered {
        QString name;
        QString address;
        bool operator==(const Remembered&) const = default;
    };

    StationDirectory& Directory() { return link.Directory(); }

    StationLink link;
    std::vector<Remembered> remembered;
};

TEST_F(GivenAddress, IsChosenAtOnceAndRememberedWithTheNameHeardThere)
{
    Directory().StationHeard(QStringLiteral("Garden"), QStringLiteral("192.168.7.20"));
    link.ChooseAddress(kTyped);
    const StationDirectory::Choice chosen = Directory().Chosen();
    EXPECT_EQ(chosen.name, QStringLiteral("Garden"));
    EXPECT_EQ(chosen.address, QStringLiteral("192.168.7.20"));
    EXPECT_EQ(chosen.port, 45001);
    EXPECT_EQ(remembered, (std::vector<Remembered>{{QStringLiteral("Garden"), QStringLiteral("192.168.7.20:45001")}}));
}

TEST_F(GivenAddress, OfAConsoleNotHeardReplacesTheConfiguredName)
{
    Directory().SetConfiguredName(QStringLiteral("Garden"));
    link.ChooseAddress(kTyped);
    // The console configured before, heard now, no longer takes the place of the one given.
    Directory().StationHeard(QStringLiteral("Garden"), QStringLiteral("192.168.1.30"));
    EXPECT_EQ(Directory().CurrentAddress(), QStringLiteral("192.168.7.20"));
    EXPECT_EQ(remembered, (std::vector<Remembered>{{QString(), QStringLiteral("192.168.7.20:45001")}}));
}

TEST_F(GivenAddress, RememberedOneGivesWayToTheConsoleOfItsNameHeardElsewhere)
{
    // The console got another address from DHCP since the last run.
    Directory().SetConfiguredName(QStringLiteral("Garden"));
    Directory().UseRememberedAddress(kTyped, QStringLiteral("Garden"));
    EXPECT_EQ(Directory().CurrentAddress(), QStringLiteral("192.168.7.20"));
    EXPECT_TRUE(link.DiscoveryNeeded()); // not connected: discovery still asks
    Directory().StationHeard(QStringLiteral("Garden"), QStringLiteral("192.168.7.31"));
    const StationDirectory::Choice chosen = Directory().Chosen();
    EXPECT_EQ(chosen.address, QStringLiteral("192.168.7.31"));
    EXPECT_EQ(chosen.port, 0); // the link's console port
    EXPECT_TRUE(remembered.empty());
}

TEST_F(GivenAddress, IsChosenAgainAfterTheWatchdogForgotTheConsoles)
{
    link.ChooseAddress(kTyped);
    Directory().ForgetStations();
    EXPECT_EQ(Directory().Chosen().address, QStringLiteral("192.168.7.20"));
    EXPECT_EQ(Directory().Chosen().port, 45001);
}

TEST_F(GivenAddress, IsForgottenWhenAConsoleIsPickedByName)
{
    Directory().StationHeard(QStringLiteral("Attic"), QStringLiteral("192.168.1.40"));
    link.ChooseAddress(kTyped);
    link.SelectStation(QStringLiteral("Attic"));
    EXPECT_FALSE(Directory().GivenAddress().has_value());
    EXPECT_EQ(Directory().Chosen().address, QStringLiteral("192.168.1.40"));
    EXPECT_EQ(Directory().Chosen().port, 0);
    EXPECT_EQ(remembered.back(), (Remembered{QStringLiteral("Attic"), QString()}));
    Directory().ForgetStations();
    EXPECT_TRUE(Directory().CurrentAddress().isEmpty());
}

TEST_F(GivenAddress, DiscoveryPausesOnceAConsoleHeardIsChosen)
{
    EXPECT_TRUE(link.DiscoveryNeeded());
    Directory().SetConfiguredName(QStringLiteral("Garden"));
    Directory().StationHeard(QStringLiteral("Garden"), QStringLiteral("192.168.1.30"));
    EXPECT_FALSE(link.DiscoveryNeeded());
}

TEST(GivenAddressConnect, TheLinkConnectsToTheGivenPort)
{
    ScriptedConsole console([](const ScriptedConsole::Bytes&) { return ScriptedConsole::Answer({0x04}); });
    const ClosedPort closed; // the link's own console port: nobody listens there
    StationLink link({.consolePort = closed.Port()});
    link.ChooseAddress({QStringLiteral("127.0.0.1"), console.Port()});
    const ConnectResult connected = link.ConnectStation();
    EXPECT_TRUE(connected) << connected.Describe().toStdString();
    EXPECT_FALSE(link.DiscoveryNeeded());
}

} // namespace
