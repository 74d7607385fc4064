#include "link/StationLink.h"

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
    link.StationHeard(QStringLiteral("Garden"), QStringLiteral("127.0.0.2"));
    link.StationHeard(QStringLiteral("Garden"), QStringLiteral("127.0.0.3"));
    link.StationHeard(QStringLiteral("Attic"), QStringLiteral("127.0.0.4"));
    EXPECT_EQ(link.Stations(), (std::map<QString, QString>{{"Attic", "127.0.0.4"}, {"Garden", "127.0.0.2"}}));
    EXPECT_TRUE(link.CurrentAddress().isEmpty()); // nothing configured, nothing chosen
}

TEST(StationLinkState, TheConfiguredConsoleIsChosenWhenHeard)
{
    StationLink link;
    link.SetConfiguredName(QStringLiteral("Garden"));
    link.StationHeard(QStringLiteral("garden"), QStringLiteral("127.0.0.2")); // names match exactly
    EXPECT_TRUE(link.CurrentAddress().isEmpty());
    link.StationHeard(QStringLiteral("Garden"), QStringLiteral("127.0.0.3"));
    EXPECT_EQ(link.CurrentAddress(), QStringLiteral("127.0.0.3"));
    EXPECT_EQ(link.CurrentName(), QStringLiteral("Garden"));
}

TEST(StationLinkState, AnEmptyNameIsListedButNeverChosen)
{
    StationLink link; // configured name empty, as on a first start
    link.StationHeard(QString(), QStringLiteral("127.0.0.2"));
    EXPECT_EQ(link.Stations().count(QString()), 1U);
    EXPECT_TRUE(link.CurrentAddress().isEmpty());
    EXPECT_TRUE(link.CurrentName().isEmpty());
}

TEST(StationLinkState, TableOfConsolesIsBounded)
{
    StationLink link;
    for (std::size_t i = 0; i < StationLink::kMaxStations + 10; ++i)
        link.StationHeard(QStringLiteral("Console %1").arg(i), QStringLiteral("127.0.0.2"));
    EXPECT_EQ(link.Stations().size(), StationLink::kMaxStations);
}

TEST(StationLinkState, ConfiguredNameIsClipped)
{
    StationLink link;
    link.SetConfiguredName(QString(300, QLatin1Char('x')));
    EXPECT_EQ(link.ConfiguredName().size(), StationLink::kMaxNameLength);
}

class SelectStation : public testing::Test {
protected:
    SelectStation()
    {
        link.SetRememberStation([this](const QString& name) { ChosenStation::Remember(settingsPath, name); });
        link.StationHeard(QStringLiteral("Attic"), QStringLiteral("127.0.0.4"));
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
    EXPECT_EQ(link.CurrentName(), QStringLiteral("Attic"));
    EXPECT_EQ(link.CurrentAddress(), QStringLiteral("127.0.0.4"));
    EXPECT_EQ(Remembered(), QStringLiteral("Attic"));
}

TEST_F(SelectStation, AnotherConsoleThanTheConfiguredOneDropsTheChoice)
{
    link.SetConfiguredName(QStringLiteral("Garden"));
    link.StationHeard(QStringLiteral("Garden"), QStringLiteral("127.0.0.2"));
    ASSERT_EQ(link.CurrentAddress(), QStringLiteral("127.0.0.2"));

    link.SelectStation(QStringLiteral("Shed")); // not heard (yet)
    EXPECT_EQ(link.CurrentName(), QStringLiteral("Shed"));
    EXPECT_TRUE(link.CurrentAddress().isEmpty());
    EXPECT_TRUE(link.Disconnected());
    EXPECT_EQ(Remembered(), QStringLiteral("Shed"));
}

TEST(StationLinkWithoutConnection, EveryExchangeFailsAtOnceAndCountsNothing)
{
    StationLink link;
    FrameBytes items;
    std::array<std::uint8_t, 128> block{};
    const std::uint8_t data[] = {1};
    EXPECT_FALSE(link.HasSocket());
    EXPECT_FALSE(link.SendShortCommand(0x04, items));
    EXPECT_FALSE(link.SendShortCommand(0x09));
    EXPECT_FALSE(link.ReadMemory(0x0000, block));
    EXPECT_FALSE(link.WriteMemory(0x001C, data));
    EXPECT_EQ(link.ConsecutiveFailures(), 0);
    EXPECT_FALSE(link.DropFailingConnection());
}

// A port on loopback that is bound, so nobody else takes it, but not listening.
class ClosedPort {
public:
    ClosedPort() : m_handle(NativeSocket::OpenTcp())
    {
        NativeSocket::Bind(m_handle, 0x7F000001, 0);
    }
    ~ClosedPort() { NativeSocket::Close(m_handle); }
    std::uint16_t Port() const { return NativeSocket::LocalPort(m_handle); }

private:
    NativeSocket::Handle m_handle;
};

TEST(StationLinkConnect, FailureIsReportedOnStandardOutput)
{
    const ClosedPort closed;
    ASSERT_NE(closed.Port(), 0);
    StationLink link({.consolePort = closed.Port()});
    link.SetCurrentAddress(QStringLiteral("127.0.0.1"));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(link.ConnectStation());
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::StartsWith("Connect failed:"));
    EXPECT_TRUE(link.Disconnected());
    EXPECT_FALSE(link.HasSocket());
}

TEST(StationLinkConnect, AnAddressThatIsNoAddressFailsWithoutTraffic)
{
    StationLink link;
    link.SetCurrentAddress(QStringLiteral("127.0.0.1; rm -rf"));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(link.ConnectStation());
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::StartsWith("Connect failed:"));
    EXPECT_TRUE(link.Disconnected());
}

} // namespace
