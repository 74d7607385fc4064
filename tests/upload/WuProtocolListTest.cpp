#include "settings/PrivateProfile.h"
#include "upload/UploadAccountsReader.h"
#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"
#include "upload/WuProtocolSections.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

struct Line {
    const char* section;
    const char* key;
    const char* value;
};

// The custom server's old keys, complete and chosen.
const std::vector<Line> kOldCustom{{"Up", "Type", "0"},
                                   {"Custom", "Server", "old.example"},
                                   {"Custom", "ServerPort", "8080"},
                                   {"Custom", "StationID", "OLD1"},
                                   {"Custom", "Password", "pw"},
                                   {"Custom", "Autosend", "1"}};

std::vector<Line> Joined(std::vector<Line> first, const std::vector<Line>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<Line> Server(const char* section, const char* url, const char* id)
{
    return {{section, "URL", url}, {section, "StationID", id}, {section, "Password", "pw"}, {section, "Autosend", "1"}};
}

// Main.ini set-ups and what they send to: which WU-protocol servers (by
// their number) and where the custom server's one account points, if it is
// in use at all. No set-up sends to one server twice.
TEST(WuProtocolListTest, EachSetUpResolvesToItsServersAndOneCustomServer)
{
    const struct Case {
        const char* name;
        std::vector<Line> lines;
        std::vector<int> servers;   // the WU-protocol servers' numbers
        const char* customEndpoint; // nullptr: the custom server is not in use
        const char* customId;
    } kCases[] = {
        {"old keys only", kOldCustom, {}, "http://old.example:8080/weatherstation/updateweatherstation.php", "OLD1"},
        {"new sections only",
         Joined(Server("WUProtocol1", "http://a.example/x.php", "A"), Server("WUProtocol2", "https://b.example", "B")),
         {1, 2},
         nullptr,
         nullptr},
        // The dialog wrote the custom server in its section: the section wins
        // and is the custom server, not a server of its own beside it.
        {"both for the same server",
         Joined(Joined(kOldCustom, {{"Custom", "Section", "WUProtocol4"}}),
                Server("WUProtocol4", "https://new.example:9443/wx/up.php", "NEW1")),
         {},
         "https://new.example:9443/wx/up.php",
         "NEW1"},
        {"gaps and numbers past ten",
         Joined(Joined(Server("WUProtocol3", "http://c.example", "C"), Server("wuprotocol17", "http://d.example", "D")),
                Server("WUProtocol123456", "http://e.example", "E")),
         {3, 17, 123456},
         nullptr,
         nullptr},
        {"names that are no server's section",
         Joined(Server("WUProtocol0", "http://f.example", "F"), Server("WUProtocol01", "http://g.example", "G")),
         {},
         nullptr,
         nullptr},
        // Removed from the list: the old keys do not bring it back.
        {"a removed custom server",
         Joined(Joined(kOldCustom, {{"Custom", "Section", "WUProtocol2"}}),
                Server("WUProtocol5", "http://h.example", "H")),
         {5},
         nullptr,
         nullptr},
    };
    for (const Case& c : kCases) {
        QTemporaryDir folder;
        const QString ini = folder.filePath(QStringLiteral("Main.ini"));
        for (const Line& line : c.lines)
            ASSERT_TRUE(PrivateProfile::WriteString(ini, QLatin1String(line.section), QLatin1String(line.key),
                                                    QLatin1String(line.value)));

        std::vector<int> servers;
        for (UploadTarget target : AllUploadTargets(ini)) {
            if (WuProtocolAccountOf(target) > 0)
                servers.push_back(WuProtocolAccountOf(target));
        }
        EXPECT_EQ(servers, c.servers) << c.name;

        const std::vector<UploadAccount> accounts
            = ReadUploadAccounts(ini, [](const QString& stored) { return std::optional<QString>(stored); });
        std::vector<UploadTarget> sentTo;
        for (const UploadAccount& account : accounts) {
            if (account.autosend)
                sentTo.push_back(account.target);
        }
        std::ranges::sort(sentTo);
        EXPECT_EQ(std::ranges::adjacent_find(sentTo), sentTo.end()) << c.name;
        const auto custom = std::ranges::find(accounts, UploadTarget::CustomServer, &UploadAccount::target);
        const bool customSends = custom != accounts.end() && custom->autosend;
        ASSERT_EQ(customSends, c.customEndpoint != nullptr) << c.name;
        if (customSends) {
            EXPECT_EQ(custom->endpoint.toString(), QLatin1String(c.customEndpoint)) << c.name;
            EXPECT_EQ(custom->stationId, QLatin1String(c.customId)) << c.name;
        }
    }
}

// The custom server read from its section is told incomplete as that section names it.
TEST(WuProtocolListTest, TheCustomServerInItsSectionNamesItsAddressAsUrl)
{
    QTemporaryDir folder;
    const QString ini = folder.filePath(QStringLiteral("Main.ini"));
    for (const Line& line : Joined(Joined(kOldCustom, {{"Custom", "Section", "WUProtocol1"}}),
                                   Server("WUProtocol1", "ftp://old.example/x", "NEW1")))
        ASSERT_TRUE(PrivateProfile::WriteString(ini, QLatin1String(line.section), QLatin1String(line.key),
                                                QLatin1String(line.value)));
    const std::vector<UploadAccount> accounts
        = ReadUploadAccounts(ini, [](const QString& stored) { return std::optional<QString>(stored); });
    const auto custom = std::ranges::find(accounts, UploadTarget::CustomServer, &UploadAccount::target);
    ASSERT_NE(custom, accounts.end());
    EXPECT_EQ(custom->Incomplete(), QStringLiteral("URL is missing or not an http or https address"));
}

// A number once given is never given again, also after its section was
// removed: a new server never takes over a removed one's queue and status.
TEST(WuProtocolListTest, ANewServerTakesANumberNeverGivenBefore)
{
    QTemporaryDir folder;
    const QString ini = folder.filePath(QStringLiteral("Main.ini"));
    EXPECT_EQ(WuProtocolSections::NextAccount(ini), 1);
    ASSERT_TRUE(PrivateProfile::WriteString(ini, QStringLiteral("WUProtocol7"), QStringLiteral("URL"),
                                            QStringLiteral("http://a.example")));
    EXPECT_EQ(WuProtocolSections::NextAccount(ini), 8);
    WuProtocolSections::NoteGiven(ini, 8);
    ASSERT_TRUE(PrivateProfile::RemoveSection(ini, QStringLiteral("WUProtocol7")));
    EXPECT_EQ(WuProtocolSections::NextAccount(ini), 9);
    EXPECT_TRUE(AllUploadTargets(ini) == AllUploadTargets());
}

} // namespace
