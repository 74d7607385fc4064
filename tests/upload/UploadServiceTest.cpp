#include "EventLoopWait.h"
#include "UploadTestSupport.h"

#include "settings/PrivateProfile.h"
#include "station/WeatherRecord.h"
#include "upload/UploadService.h"
#include "upload/UploadStatusReport.h"
#include "upload/UploadTargets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace {

constexpr UploadTarget kCustom = UploadTarget::CustomServer;
constexpr UploadTarget kBug = UploadTarget::WeatherBug;
constexpr UploadTarget kCloud = UploadTarget::Weathercloud;

WeatherRecord LiveReadings()
{
    WeatherRecord current;
    current.SetAllMissing();
    current.OutTemp = 18.5F;
    current.OutHumi = 60;
    return current;
}

class UploadServiceTest : public UploadDatabaseTest {
protected:
    QString SettingsPath() const { return m_folder.filePath(QStringLiteral("Main.ini")); }

    void Write(const char* section, const std::map<QString, QString>& keys) const
    {
        for (const auto& [key, value] : keys)
            PrivateProfile::WriteString(SettingsPath(), QLatin1String(section), key, value);
    }

    // Section keys of an account that sends to the fake service.
    static std::map<QString, QString> Account(const FakeWeatherService& service, const char* autosend)
    {
        return {{"Server", "127.0.0.1"}, {"ServerPort", QString::number(service.Port())},
                {"ServerType", "2"},     {"StationID", "ITEST1"},
                {"Password", "pw"},      {"Num", "42"},
                {"Autosend", autosend}};
    }

    std::unique_ptr<UploadService> StartService()
    {
        auto service = std::make_unique<UploadService>(UploadServiceOptions{
            DatabasePath(), SettingsPath(), [](const QString& stored) { return std::optional<QString>(stored); },
            ImmediateTimings()});
        service->Start();
        return service;
    }
};

} // namespace

// Ticking Auto Upload and saving makes the next live cycle's readings arrive;
// a service whose box is not ticked gets nothing queued and nothing sent.
TEST_F(UploadServiceTest, OnlyServicesWithAutoUploadGetTheLiveReadings)
{
    FakeWeatherService custom(kCustom);
    FakeWeatherService bug(kBug);
    Write("Up", {{"Type", "0"}});
    Write("Custom", Account(custom, "1"));
    Write("weatherbug", Account(bug, "0"));
    const auto service = StartService();
    EXPECT_EQ(service->Running(), std::vector<UploadTarget>{kCustom});

    ASSERT_TRUE(service->Feed().QueueLive(LiveReadings()));
    ASSERT_TRUE(WaitFor([&] { return !AcceptedTimes(custom, kCustom).isEmpty(); }));

    const RecordedRequest& request = custom.Requests().front();
    EXPECT_EQ(request.path, QStringLiteral("/weatherstation/updateweatherstation.php"));
    EXPECT_EQ(request.Value(QStringLiteral("tempf")), QStringLiteral("65.3"));
    EXPECT_EQ(request.Value(QStringLiteral("humidity")), QStringLiteral("60"));
    EXPECT_EQ(Waiting(kBug), 0);
    EXPECT_TRUE(bug.Requests().empty());
}

TEST_F(UploadServiceTest, IncompleteSettingsSendNothingAndSayWhatIsMissing)
{
    FakeWeatherService cloud(kCloud);
    std::map<QString, QString> keys = Account(cloud, "1");
    keys[QStringLiteral("Password")] = QString();
    Write("weathercloud", keys);
    const auto service = StartService();

    EXPECT_TRUE(service->Running().empty());
    const std::vector<UploadStatus> statuses = service->Statuses();
    ASSERT_EQ(statuses.size(), AllUploadTargets().size());
    const UploadStatus& status = statuses[2];
    EXPECT_EQ(status.target, kCloud);
    EXPECT_EQ(status.block, UploadBlock::IncompleteSettings);
    EXPECT_EQ(status.blockReason, QStringLiteral("Key is missing"));

    Write("weathercloud", {{"Password", "key"}}); // saved again, complete: the mark goes
    service->Start();
    EXPECT_EQ(service->Running(), std::vector<UploadTarget>{kCloud});
    EXPECT_EQ(StatusOf(kCloud).block, UploadBlock::None);
}

// A refused password stops the service, also across a restart, until its
// settings are saved again; then what waited is sent.
TEST_F(UploadServiceTest, ARefusalStandsUntilTheSettingsAreSaved)
{
    FakeWeatherService custom(kCustom);
    custom.SetResponder([](const RecordedRequest&) { return FakeAnswer::WrongPassword(kCustom); });
    Write("Custom", Account(custom, "1"));
    auto service = StartService();
    ASSERT_TRUE(service->Feed().QueueLive(LiveReadings()));
    ASSERT_TRUE(WaitFor([&] { return StatusOf(kCustom).block == UploadBlock::Rejected; }));

    service = StartService(); // a restart keeps the stop
    service->Feed().WakeUploaders();
    custom.SetResponder([](const RecordedRequest&) { return FakeAnswer::Success(kCustom); });
    Write("Custom", {{"Password", "right"}});
    service->SettingsSaved(kCustom);

    ASSERT_TRUE(WaitFor([&] { return Waiting(kCustom) == 0; }));
    ASSERT_EQ(custom.Requests().size(), 2U); // the refused one, then the same observation after the save
    EXPECT_EQ(custom.Requests()[1].Value(QStringLiteral("PASSWORD")), QStringLiteral("right"));
    EXPECT_EQ(custom.Requests()[0].Value(QStringLiteral("dateutc")),
              custom.Requests()[1].Value(QStringLiteral("dateutc")));
    EXPECT_EQ(StatusOf(kCustom).block, UploadBlock::None);
}

// A station owner's set-up: the custom server of today's [Custom] keys, two
// WU-protocol servers and the networks named by URL, each with its own fake.
// One live cycle reaches every one of them, each with its own outbox.
TEST_F(UploadServiceTest, OneLiveCycleReachesEveryConfiguredNetwork)
{
    FakeWeatherService custom(kCustom);
    Write("Up", {{"Type", "0"}});
    Write("Custom", Account(custom, "1"));
    const struct {
        UploadTarget target;
        const char* section;
        const char* idKey;
        const char* keyKey;
        const char* path; // appended to the fake's address in URL
        const char* expectedPath;
    } kNetworks[] = {
        {static_cast<UploadTarget>(101), "WUProtocol1", "StationID", "Password", "",
         "/weatherstation/updateweatherstation.php"},
        {static_cast<UploadTarget>(102), "WUProtocol2", "StationID", "Password", "/bridge/wu.php", "/bridge/wu.php"},
        {UploadTarget::PwsWeather, "PWSweather", "StationID", "Password", "/api/v1/submitwx", "/api/v1/submitwx"},
        {UploadTarget::MetOfficeWow, "WOW", "SiteID", "Key", "/automaticreading", "/automaticreading"},
        {UploadTarget::Windy, "Windy", "StationID", "Password", "/api/v2/observation/update",
         "/api/v2/observation/update"},
        {UploadTarget::Awekas, "AWEKAS", "User", "Password", "/eingabe_pruefung.php", "/eingabe_pruefung.php"},
        {UploadTarget::OpenWeatherMap, "OpenWeatherMap", "StationID", "Key", "/data/3.0/measurements",
         "/data/3.0/measurements"},
    };
    std::vector<std::unique_ptr<FakeWeatherService>> fakes;
    for (const auto& network : kNetworks) {
        fakes.push_back(std::make_unique<FakeWeatherService>(network.target));
        Write(network.section,
              {{"URL", fakes.back()->Endpoint(QLatin1String(network.path)).toString()},
               {QLatin1String(network.idKey), "ITEST1"},
               {QLatin1String(network.keyKey), "pw"},
               {"Autosend", "1"}});
    }
    const auto service = StartService();
    EXPECT_EQ(service->Running().size(), std::size(kNetworks) + 1);

    ASSERT_TRUE(service->Feed().QueueLive(LiveReadings()));
    ASSERT_TRUE(WaitFor([&] {
        return !custom.Requests().empty()
            && std::all_of(fakes.begin(), fakes.end(), [](const auto& fake) { return !fake->Requests().empty(); });
    }));
    for (std::size_t index = 0; index < fakes.size(); ++index) {
        const auto& network = kNetworks[index];
        ASSERT_EQ(fakes[index]->Requests().size(), 1U) << network.section;
        EXPECT_EQ(fakes[index]->Requests().front().path, QLatin1String(network.expectedPath)) << network.section;
        ASSERT_TRUE(WaitFor([&] { return StatusOf(network.target).lastSuccess.isValid(); })) << network.section;
        EXPECT_EQ(Waiting(network.target), 0) << network.section;
    }
    EXPECT_EQ(fakes[0]->Requests().front().Value(QStringLiteral("tempf")), QStringLiteral("65.3"));
    EXPECT_EQ(custom.Requests().size(), 1U);
}

// The list as the dialogs leave it: two servers far apart in number, and the
// custom server written in its section beside its old keys. One live cycle
// reaches each once (the custom server from its section, never also from
// the old keys), and the status lists exactly the servers configured.
TEST_F(UploadServiceTest, OneLiveCycleReachesEachListedServerOnceAndTheStatusListsOnlyThem)
{
    const UploadTarget third = WuProtocolTarget(3);
    const UploadTarget twelfth = WuProtocolTarget(12);
    FakeWeatherService custom(kCustom);
    FakeWeatherService thirdServer(third);
    FakeWeatherService twelfthServer(twelfth);
    Write("Up", {{"Type", "0"}});
    Write("Custom", Account(custom, "1"));
    Write("Custom", {{"Section", "WUProtocol5"}});
    const auto listed = [](const FakeWeatherService& fake, const char* id) {
        return std::map<QString, QString>{{"URL", fake.Endpoint(QStringLiteral("/wx/up.php")).toString()},
                                          {"StationID", QLatin1String(id)},
                                          {"Password", "pw"},
                                          {"Autosend", "1"}};
    };
    Write("WUProtocol5", listed(custom, "CUSTOM5"));
    Write("WUProtocol3", listed(thirdServer, "THIRD"));
    Write("WUProtocol12", listed(twelfthServer, "TWELFTH"));
    const auto service = StartService();
    EXPECT_EQ(service->Running(), (std::vector<UploadTarget>{kCustom, third, twelfth}));

    ASSERT_TRUE(service->Feed().QueueLive(LiveReadings()));
    for (UploadTarget target : {kCustom, third, twelfth})
        ASSERT_TRUE(WaitFor([&] { return StatusOf(target).lastSuccess.isValid(); })) << static_cast<int>(target);
    ASSERT_EQ(custom.Requests().size(), 1U);
    EXPECT_EQ(custom.Requests().front().Value(QStringLiteral("ID")), QStringLiteral("CUSTOM5"));
    EXPECT_EQ(custom.Requests().front().path, QStringLiteral("/wx/up.php"));
    ASSERT_EQ(thirdServer.Requests().size(), 1U);
    EXPECT_EQ(thirdServer.Requests().front().Value(QStringLiteral("ID")), QStringLiteral("THIRD"));
    ASSERT_EQ(twelfthServer.Requests().size(), 1U);
    EXPECT_EQ(twelfthServer.Requests().front().Value(QStringLiteral("ID")), QStringLiteral("TWELFTH"));

    QString error;
    const auto statuses = ReadUploadStatuses(DatabasePath(), SettingsPath(), &error);
    ASSERT_TRUE(statuses) << error.toStdString();
    QStringList servers;
    for (const UploadStatus& status : *statuses) {
        if (UploadTargetKey(status.target).startsWith(QLatin1String("wuprotocol")))
            servers << UploadTargetKey(status.target);
    }
    EXPECT_EQ(servers, (QStringList{QStringLiteral("wuprotocol3"), QStringLiteral("wuprotocol12")}));
    const QByteArray json = UploadStatusJson(*statuses);
    EXPECT_TRUE(json.contains("\"service\": \"wuprotocol12\"")) << json.toStdString();
    EXPECT_FALSE(json.contains("wuprotocol5")) << json.toStdString();
}

// A server taken out of the list takes its queue and status with it: the
// server later written under its number gets only what is queued for it.
TEST_F(UploadServiceTest, ARemovedServersQueueIsDroppedNotSentToTheNextServerOfItsNumber)
{
    const UploadTarget second = WuProtocolTarget(2);
    Queue(second, ObservationsEveryMinute(5)); // waiting for a server since removed
    const auto service = StartService();
    EXPECT_EQ(Waiting(second), 0);
    EXPECT_TRUE(StatusOf(second).Untouched());

    FakeWeatherService successor(second);
    Write("WUProtocol2",
          {{"URL", successor.Endpoint(QString()).toString()},
           {"StationID", "NEXT"},
           {"Password", "pw"},
           {"Autosend", "1"}});
    service->Start();
    ASSERT_TRUE(service->Feed().QueueLive(LiveReadings()));
    ASSERT_TRUE(WaitFor([&] { return StatusOf(second).lastSuccess.isValid() && Waiting(second) == 0; }));
    EXPECT_EQ(successor.Requests().size(), 1U);
}
