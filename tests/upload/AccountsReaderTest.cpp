#include "UploadTestSupport.h"

#include "settings/PrivateProfile.h"
#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"
#include "upload/UploadAccountsReader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// Stored values of the form "enc:<text>" open to <text>; "enc:" alone cannot be opened.
std::optional<QString> Reveal(const QString& stored)
{
    if (!stored.startsWith(QLatin1String("enc:")))
        return stored;
    if (stored == QLatin1String("enc:"))
        return std::nullopt;
    return stored.mid(4);
}

class AccountsReaderTest : public testing::Test {
protected:
    void Write(const char* section, const std::map<QString, QString>& keys)
    {
        for (const auto& [key, value] : keys)
            PrivateProfile::WriteString(Path(), QLatin1String(section), key, value);
    }

    QString Path() const { return m_folder.filePath(QStringLiteral("Main.ini")); }

    UploadAccount Read(UploadTarget target) const
    {
        for (const UploadAccount& account : ReadUploadAccounts(Path(), &Reveal)) {
            if (account.target == target)
                return account;
        }
        ADD_FAILURE() << "no account for " << UploadTargetName(target).toStdString();
        return {};
    }

    QTemporaryDir m_folder;
};

} // namespace

TEST_F(AccountsReaderTest, UpTypeOneChoosesWeatherUndergroundOverTls)
{
    Write("Up", {{"Type", "1"}});
    Write("Upload",
          {{"Server", "rtupdate.example"},
           {"ServerPort", "80"},
           {"StationID", "ISTATION1"},
           {"Password", "enc:key"},
           {"Autosend", "1"}});
    Write("Custom", {{"Server", "ignored.example"}, {"Autosend", "1"}});

    const std::vector<UploadAccount> accounts = ReadUploadAccounts(Path(), &Reveal);
    ASSERT_EQ(accounts.size(), 3U);
    const UploadAccount& account = accounts[0];
    EXPECT_EQ(account.target, UploadTarget::WeatherUnderground);
    EXPECT_TRUE(account.autosend);
    EXPECT_EQ(account.endpoint,
              QUrl(QStringLiteral("https://rtupdate.example/weatherstation/updateweatherstation.php")));
    EXPECT_EQ(account.stationId, QStringLiteral("ISTATION1"));
    EXPECT_EQ(account.password, QStringLiteral("key"));
    EXPECT_EQ(account.Incomplete(), QString());
    EXPECT_EQ(accounts[1].target, UploadTarget::Weathercloud);
    EXPECT_EQ(accounts[2].target, UploadTarget::WeatherBug);
}

TEST_F(AccountsReaderTest, CustomServerScriptFollowsServerTypeAndPortAndScheme)
{
    struct Case {
        const char* type; // absent [Up] Type is custom too
        const char* server;
        const char* serverType;
        const char* port;
        const char* endpoint;
    };
    const Case cases[] = {
        {"0", "home.lan", "0", "8080", "http://home.lan:8080/weatherstation/updateweatherstation.asp"},
        {"", "home.lan", "1", "", "http://home.lan/weatherstation/updateweatherstation.jsp"},
        {"2", "home.lan/", "2", "81", "http://home.lan:81/weatherstation/updateweatherstation.php"},
        {"0", "http://home.lan", "7", "", "http://home.lan/weatherstation/updateweatherstation.php"},
        {"0", "https://bridge.example", "", "8443",
         "https://bridge.example:8443/weatherstation/updateweatherstation.php"},
    };
    for (const Case& c : cases) {
        Write("Up", {{"Type", c.type}});
        Write("Custom", {{"Server", c.server}, {"ServerType", c.serverType}, {"ServerPort", c.port}});
        const UploadAccount account = Read(UploadTarget::CustomServer);
        EXPECT_EQ(account.endpoint.toString(), QLatin1String(c.endpoint)) << c.server << " " << c.serverType;
    }
}

TEST_F(AccountsReaderTest, WeathercloudAndWeatherBugOnTheirPorts)
{
    Write("weathercloud",
          {{"Server", "api.example"}, {"ServerPort", ""}, {"StationID", "abc"}, {"Password", "k"}, {"Autosend", "1"}});
    Write("weatherbug",
          {{"Server", "data.example"},
           {"ServerPort", "8081"},
           {"Num", "42"},
           {"StationID", "pub"},
           {"Password", "pw"},
           {"Autosend", "0"}});
    const UploadAccount cloud = Read(UploadTarget::Weathercloud);
    EXPECT_EQ(cloud.endpoint, QUrl(QStringLiteral("http://api.example/v01/set")));
    EXPECT_TRUE(cloud.autosend);
    const UploadAccount bug = Read(UploadTarget::WeatherBug);
    EXPECT_EQ(bug.endpoint, QUrl(QStringLiteral("http://data.example:8081/data/livedata.aspx")));
    EXPECT_EQ(bug.stationNumber, QStringLiteral("42"));
    EXPECT_FALSE(bug.autosend);
}

// No upload with incomplete settings: the user learns which field is missing.
TEST_F(AccountsReaderTest, IncompleteSettingsNameTheMissingField)
{
    struct Case {
        const char* section;
        std::map<QString, QString> keys;
        UploadTarget target;
        const char* reason;
    };
    const std::map<QString, QString> complete
        = {{"Server", "host.example"}, {"ServerPort", "80"}, {"StationID", "id"}, {"Password", "pw"}, {"Num", "7"}};
    const auto with = [&](const char* key, const char* value) {
        std::map<QString, QString> keys = complete;
        keys[QLatin1String(key)] = QLatin1String(value);
        return keys;
    };
    const Case cases[] = {
        {"Custom", with("Server", ""), UploadTarget::CustomServer, "Server is missing or not a host name"},
        {"Custom", with("Server", "bad host"), UploadTarget::CustomServer, "Server is missing or not a host name"},
        {"Custom", with("ServerPort", "eighty"), UploadTarget::CustomServer, "Server port is not a port number"},
        {"Custom", with("ServerPort", "70000"), UploadTarget::CustomServer, "Server port is not a port number"},
        {"Custom", with("StationID", ""), UploadTarget::CustomServer, "Station ID is missing"},
        {"Custom", with("Password", ""), UploadTarget::CustomServer, "Password is missing"},
        {"Custom", with("Password", "enc:"), UploadTarget::CustomServer, "Password cannot be read; enter it again"},
        {"weathercloud", with("Password", ""), UploadTarget::Weathercloud, "Key is missing"},
        {"weatherbug", with("Num", ""), UploadTarget::WeatherBug, "Station number is missing"},
        {"weatherbug", complete, UploadTarget::WeatherBug, ""},
    };
    for (const Case& c : cases) {
        Write(c.section, c.keys);
        EXPECT_EQ(Read(c.target).Incomplete(), QLatin1String(c.reason)) << c.reason;
    }
}

// Rapid fire sends each live reading in real time to its own host, never a backlog.
TEST_F(AccountsReaderTest, RapidFireGoesToTheRealTimeHostWithItsFields)
{
    Write("Up", {{"Type", "1"}});
    Write("Upload", {{"Server", "weatherstation.example"}, {"StationID", "I1"}, {"Password", "k"}, {"RapidFire", "1"}});
    const UploadAccount account = Read(UploadTarget::WeatherUnderground);
    EXPECT_EQ(account.endpoint,
              QUrl(QStringLiteral("https://rtupdate.wunderground.com/weatherstation/updateweatherstation.php")));
    EXPECT_EQ(account.maxBacklog.count(), 0);
    const Fields sent = QueryFields(DescriptionOf(UploadTarget::WeatherUnderground).encode(account, FullObservation()));
    ASSERT_GE(sent.size(), 2U);
    EXPECT_EQ(sent[sent.size() - 2], std::pair(QStringLiteral("realtime"), QStringLiteral("1")));
    EXPECT_EQ(sent.back(), std::pair(QStringLiteral("rtfreq"), QStringLiteral("60")));

    Write("Upload", {{"RapidFire", "0"}});
    EXPECT_EQ(Read(UploadTarget::WeatherUnderground).maxBacklog.count(), 24);
    EXPECT_TRUE(Read(UploadTarget::WeatherUnderground).extraFields.isEmpty());
}
