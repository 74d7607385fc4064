#include "link/StationLink.h"

#include "ClosedPort.h"

#include "settings/PrivateProfile.h"
#include "link/NativeSocket.h"
#include "settings/ChosenStation.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

namespace {

TEST(StationLinkState, FirstAddressHeardForANameStays)
{
    StationLink link;
    link.Directory().StationHeard(QStringLiteral("Garden"), QStringLiteral("127.0.0.2"));
    link.Directory().StationHeard(QStringLiteral("Garden"), QStringLiteral("127.0.0.3"));
    link.Directory().StationHeard(QStringLiteral("Attic"), QStringLiteral("127.0.0.4"));
    EXPECT_EQ(link.Directory().Stations(),
              (std::map<QString, QString>{{"Attic", "127.0.0.4"}, {"Garden", "127.0.0.2"}}));
    EXPECT_TRUE(link.Directory().CurrentAddress().isEmpty()); // nothing configured, nothing chosen
}

TEST(StationLinkState, TheConfiguredConsoleIsChosenWhenHeard)
{
    StationLink link;
    link.Directory().SetConfiguredName(QStringLiteral("Garden"));
    link.Directory().StationHeard(QStringLiteral("garden"), QStringLiteral("127.0.0.2")); // names match exactly
    EXPECT_TRUE(link.Directory().CurrentAddress().isEmpty());
    link.Directory().StationHeard(QStringLiteral("Garden"), QStringLiteral("127.0.0.3"));
    EXPECT_EQ(link.Directory().CurrentAddress(), QStringLiteral("127.0.0.3"));
    EXPECT_EQ(link.Directory().CurrentName(), QStringLiteral("Garden"));
}

TEST(StationLinkState, AnEmptyNameIsNeitherListedNorChosen)
{
    StationLink link; // configured name empty, as on a first start
    link.Directory().StationHeard(QString(), QStringLiteral("127.0.0.2"));
    EXPECT_TRUE(link.Directory().Stations().empty());
    EXPECT_TRUE(link.Directory().CurrentAddress().isEmpty());
    EXPECT_TRUE(link.Directory().CurrentName().isEmpty());
}

TEST(StationLinkState, TableOfConsolesIsBounded)
{
    StationLink link;
    for (std::size_t i = 0; i < StationDirectory::kMaxStations + 10; ++i)
        link.Directory().StationHeard(QStringLiteral("Console %1").arg(i), QStringLiteral("127.0.0.2"));
    EXPECT_EQ(link.Directory().Stations().size(), StationDirectory::kMaxStations);
}

TEST(StationLinkState, ConfiguredNameIsClipped)
{
    StationLink link;
    link.Directory().SetConfiguredName(QString(300, QLatin1Char('x')));
    EXPECT_EQ(link.Directory().ConfiguredName().size(), StationDirectory::kMaxNameLength);
}

class SelectStation : public testing::Test {
protected:
    SelectStation()
    {
        link.Directory().SetRememberStation(
            [this](const QString& name, const QString&) { ChosenStation::Remember(settingsPath, name); });
        link.Directory().StationHeard(QStringLiteral("Attic"), QStringLiteral("127.0.0.4"));
    }

    QString Remembered() const
    {
        return PrivateProfile::ReadString(settingsPath, QStringLiteral("DEV"), QStringLiteral("DEV"));
    }

    QTemporaryDir directory;
    QString settingsPath = directory.filePath(QStringLiteral("Main.ini"));
    StationLink link;
};

TEST_F(SelectStation, AKnownConsoleIsChosenAndRemembered)
{
    link.SelectStation(QStringLiteral("Attic"));
    EXPECT_EQ(link.Directory().CurrentName(), QStringLiteral("Attic"));
    EXPECT_EQ(link.Directory().CurrentAddress(), QStringLiteral("127.0.0.4"));
    EXPECT_EQ(Remembered(), QStringLiteral("Attic"));
}

TEST_F(SelectStation, AnotherConsoleThanTheConfiguredOneDropsTheChoice)
{
    link.Directory().SetConfiguredName(QStringLiteral("Garden"));
    link.Directory().StationHeard(QStringLiteral("Garden"), QStringLiteral("127.0.0.2"));
    ASSERT_EQ(link.Directory().CurrentAddress(), QStringLiteral("127.0.0.2"));

    link.SelectStation(QStringLiteral("Shed")); // not heard (yet)
    EXPECT_EQ(link.Directory().CurrentName(), QStringLiteral("Shed"));
    EXPECT_TRUE(link.Directory().CurrentAddress().isEmpty());
    EXPECT_TRUE(link.Connection().Disconnected());
    EXPECT_EQ(Remembered(), QStringLiteral("Shed"));
}

TEST(StationLinkWithoutConnection, EveryExchangeFailsAtOnceAndCountsNothing)
{
    StationLink link;
    FrameBytes items;
    std::array<std::uint8_t, 128> block{};
    const std::uint8_t data[] = {1};
    EXPECT_FALSE(link.Connection().HasSocket());
    EXPECT_FALSE(link.Connection().SendShortCommand(0x04, items));
    EXPECT_FALSE(link.Connection().SendShortCommand(0x09));
    EXPECT_FALSE(link.Connection().ReadMemory(0x0000, block));
    EXPECT_FALSE(link.Connection().WriteMemory(0x001C, data));
    EXPECT_EQ(link.Connection().ConsecutiveFailures(), 0);
    EXPECT_FALSE(link.DropFailingConnection());
}

// A failed connect is a value that names the address and the reason, and the
// link itself prints nothing: what the user sees is the caller's to word.
TEST(StationLinkConnect, RefusedConnectNamesAddressAndReason)
{
    const ClosedPort closed;
    ASSERT_NE(closed.Port(), 0);
    StationLink link({.consolePort = closed.Port()});
    link.Directory().SetCurrentAddress(QStringLiteral("127.0.0.1"));
    testing::internal::CaptureStdout();
    const ConnectResult result = link.ConnectStation();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.outcome, ConnectResult::Outcome::Refused);
    EXPECT_EQ(result.Describe(),
              QStringLiteral("cannot connect to 127.0.0.1:%1: connection refused").arg(closed.Port()));
    EXPECT_TRUE(link.Connection().Disconnected());
    EXPECT_FALSE(link.Connection().HasSocket());
}

TEST(StationLinkConnect, AnAddressThatIsNoAddressFailsWithoutTraffic)
{
    StationLink link;
    link.Directory().SetCurrentAddress(QStringLiteral("127.0.0.1; rm -rf"));
    testing::internal::CaptureStdout();
    const ConnectResult result = link.ConnectStation();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(result.outcome, ConnectResult::Outcome::InvalidAddress);
    EXPECT_EQ(result.Describe(), QStringLiteral("cannot connect to 127.0.0.1; rm -rf:45000: not an IPv4 address"));
    EXPECT_TRUE(link.Connection().Disconnected());
}

} // namespace
