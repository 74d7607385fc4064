// The table of consoles that discovery fills from datagrams anybody on the
// network can send.
#include "link/StationDirectory.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString kSpoofer = QStringLiteral("192.168.1.66");

void Flood(StationDirectory& directory, int count)
{
    for (int i = 0; i < count; ++i)
        directory.StationHeard(QStringLiteral("Spoof %1").arg(i), kSpoofer);
}

TEST(DiscoveryTable, ABurstOfSpoofedNamesStillListsTheConfiguredConsole)
{
    StationDirectory directory;
    directory.SetConfiguredName(QStringLiteral("Garden"));
    directory.StationHeard(QStringLiteral("Garden"), QStringLiteral("192.168.1.20"));
    Flood(directory, 1000);

    const auto stations = directory.Stations();
    EXPECT_EQ(stations.size(), StationDirectory::kMaxStations);
    EXPECT_EQ(stations.at(QStringLiteral("Garden")), QStringLiteral("192.168.1.20"));
    EXPECT_EQ(directory.CurrentAddress(), QStringLiteral("192.168.1.20"));
    // The oldest unknown names made room for the newest.
    EXPECT_TRUE(stations.contains(QStringLiteral("Spoof 999")));
    EXPECT_FALSE(stations.contains(QStringLiteral("Spoof 0")));
}

TEST(DiscoveryTable, TheConfiguredConsoleFindsAPlaceInATableAlreadyFull)
{
    StationDirectory directory;
    directory.SetConfiguredName(QStringLiteral("Garden"));
    Flood(directory, 1000);
    directory.StationHeard(QStringLiteral("Garden"), QStringLiteral("192.168.1.20"));
    EXPECT_EQ(directory.Stations().size(), StationDirectory::kMaxStations);
    EXPECT_TRUE(directory.Stations().contains(QStringLiteral("Garden")));
    EXPECT_EQ(directory.CurrentAddress(), QStringLiteral("192.168.1.20"));
}

TEST(DiscoveryTable, AConsoleThatAnsweredBeforeKeepsAPlaceAfterTheTableWasEmptied)
{
    StationDirectory directory;
    directory.ConfirmConnected(QStringLiteral("Attic"));
    directory.ConfirmConnected(QStringLiteral("Garden")); // the user moved on to another console
    directory.ForgetStations();                           // which then stopped answering
    Flood(directory, 1000);
    directory.StationHeard(QStringLiteral("Attic"), QStringLiteral("192.168.1.21"));
    Flood(directory, 1000);
    EXPECT_EQ(directory.Stations().at(QStringLiteral("Attic")), QStringLiteral("192.168.1.21"));
}

TEST(DiscoveryTable, ANameHeardAgainCountsAsNewWhenTheOldestGiveWay)
{
    StationDirectory directory;
    Flood(directory, static_cast<int>(StationDirectory::kMaxStations));
    directory.StationHeard(QStringLiteral("Spoof 0"), QStringLiteral("10.0.0.1")); // answers again
    directory.StationHeard(QStringLiteral("Newcomer"), kSpoofer);
    const auto stations = directory.Stations();
    EXPECT_EQ(stations.at(QStringLiteral("Spoof 0")), kSpoofer); // the first address heard stays
    EXPECT_FALSE(stations.contains(QStringLiteral("Spoof 1")));
    EXPECT_TRUE(stations.contains(QStringLiteral("Newcomer")));
}

struct NameCase {
    const char* what;
    QString heard;
    std::optional<QString> listed; // nothing: dropped
};

TEST(DiscoveryTable, NamesAreListedOnlyAsPlainPrintableText)
{
    const NameCase cases[] = {
        {"line break and tab forging a line of output", QStringLiteral("EVIL\nFAKECONSOLE\t6.6.6.6"),
         QStringLiteral("EVILFAKECONSOLE6.6.6.6")},
        {"terminal escape", QStringLiteral("\x1b[2JGarden\a"), QStringLiteral("[2JGarden")},
        {"carriage return", QStringLiteral("Garden\r\n"), QStringLiteral("Garden")},
        {"right-to-left override", QStringLiteral("Gar\u202Eden"), QStringLiteral("Garden")},
        {"letters beyond ASCII", QStringLiteral("Wetter Süd"), QStringLiteral("Wetter Süd")},
        {"longest name", QString(StationDirectory::kMaxHeardNameLength, u'x'),
         QString(StationDirectory::kMaxHeardNameLength, u'x')},
        {"empty", QString(), std::nullopt},
        {"nothing but control characters", QStringLiteral("\n\t\x1b"), std::nullopt},
        {"nothing but blanks", QStringLiteral("   "), std::nullopt},
        {"over-long", QString(StationDirectory::kMaxHeardNameLength + 1, u'x'), std::nullopt},
    };
    for (const NameCase& c : cases) {
        StationDirectory directory;
        directory.StationHeard(c.heard, QStringLiteral("192.168.1.20"));
        const auto stations = directory.Stations();
        if (c.listed) {
            ASSERT_EQ(stations.size(), 1U) << c.what;
            EXPECT_EQ(stations.begin()->first, *c.listed) << c.what;
        } else {
            EXPECT_TRUE(stations.empty()) << c.what;
        }
    }
}

TEST(DiscoveryTable, TheConfiguredConsoleIsRecognisedByItsCleanedName)
{
    StationDirectory directory;
    directory.SetConfiguredName(QStringLiteral("Garden"));
    directory.StationHeard(QStringLiteral("Garden\r\n"), QStringLiteral("192.168.1.20"));
    EXPECT_EQ(directory.CurrentName(), QStringLiteral("Garden"));
    EXPECT_EQ(directory.CurrentAddress(), QStringLiteral("192.168.1.20"));
}

} // namespace
