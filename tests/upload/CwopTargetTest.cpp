#include "EventLoopWait.h"
#include "UploadTestSupport.h"

#include "settings/PrivateProfile.h"
#include "store/UploadStore.h"
#include "upload/CwopTarget.h"
#include "upload/UploadAccountsReader.h"
#include "upload/UploadOutbox.h"
#include "upload/UploaderThread.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

UploadAccount CwopAccount(double latitude, double longitude)
{
    UploadAccount account = EncodingAccount(UploadTarget::Cwop);
    account.stationId = QStringLiteral("CW0003");
    account.password = QStringLiteral("-1");
    account.latitude = latitude;
    account.longitude = longitude;
    return account;
}

UploadObservation At(int day, int hour, int minute)
{
    UploadObservation observation;
    observation.utcSeconds = Utc(2024, 3, day, hour, minute, 30);
    return observation;
}

} // namespace

// Hand-made packets: the position in degrees and hundredths of minutes, °F
// in three characters, 100 % as 00, dots where a reading is missing.
TEST(CwopTargetTest, WeatherPacketsOfHandMadeCases)
{
    UploadObservation boston = At(24, 15, 5);
    boston.windDirection = 32;
    boston.windSpeed = 5 / 2.23694;
    boston.windGust = 8 / 2.23694;
    boston.outTemp = (54 - 32) / 1.8;
    boston.rainHour = 0.01 * 25.4;
    boston.rainDay = 0.48 * 25.4;
    boston.outHumidity = 50;
    boston.pressure = 1024.5;

    UploadObservation cold = boston;
    cold.outTemp = -25.0; // -13 °F
    cold.outHumidity = 100;

    UploadObservation calm = boston;
    calm.windDirection.reset();
    calm.windSpeed.reset();
    calm.windGust.reset();
    calm.rainHour.reset();
    calm.outTemp = -17.5; // 0.5 °F rounds to 1, not "-00"

    UploadObservation nothing = At(1, 0, 0);

    UploadObservation wetDay = boston;
    wetDay.rain24Hours = 0.78 * 25.4;
    UploadObservation dryDay = cold;
    dryDay.rain24Hours = 0.0;
    UploadObservation floodDay = calm;
    floodDay.rain24Hours = 12.5 * 25.4; // more than the field holds

    const struct {
        const char* name;
        UploadObservation observation;
        double latitude;
        double longitude;
        const char* packet;
    } cases[] = {
        {"north and west", boston, 42.340833, -71.476500,
         "CW0003>APRS,TCPIP*:@241505z4220.45N/07128.59W_032/005g008t054r001p...P048h50b10245Skyrill"},
        {"negative temperature, 100 % humidity, south and east", cold, -33.868833, 151.209333,
         "CW0003>APRS,TCPIP*:@241505z3352.13S/15112.56E_032/005g008t-13r001p...P048h00b10245Skyrill"},
        {"missing wind and rain", calm, 0.5, -0.5,
         "CW0003>APRS,TCPIP*:@241505z0030.00N/00030.00W_.../...g...t001r...p...P048h50b10245Skyrill"},
        {"nothing at all", nothing, 89.99999, -179.99999,
         "CW0003>APRS,TCPIP*:@010000z9000.00N/18000.00W_.../...g...t...r...p...P...h..b.....Skyrill"},
        {"rain of the past 24 hours", wetDay, 42.340833, -71.476500,
         "CW0003>APRS,TCPIP*:@241505z4220.45N/07128.59W_032/005g008t054r001p078P048h50b10245Skyrill"},
        {"a dry day at 100 % humidity", dryDay, -33.868833, 151.209333,
         "CW0003>APRS,TCPIP*:@241505z3352.13S/15112.56E_032/005g008t-13r001p000P048h00b10245Skyrill"},
        {"more rain in 24 hours than three digits hold, the hour's unknown", floodDay, 0.5, -0.5,
         "CW0003>APRS,TCPIP*:@241505z0030.00N/00030.00W_.../...g...t001r...p999P048h50b10245Skyrill"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CwopPacket(CwopAccount(c.latitude, c.longitude), c.observation), QByteArray(c.packet)) << c.name;
}

TEST(CwopTargetTest, ReadsServerPasscodeAndTheStationsPosition)
{
    const QTemporaryDir folder;
    const QString mainIni = folder.filePath(QStringLiteral("Main.ini"));
    const auto write = [&](const char* section, const char* key, const char* value) {
        PrivateProfile::WriteString(mainIni, QLatin1String(section), QLatin1String(key), QLatin1String(value));
    };
    const auto read = [&] {
        for (const UploadAccount& account :
             ReadUploadAccounts(mainIni, [](const QString& s) { return std::optional(s); }))
            if (account.target == UploadTarget::Cwop)
                return account;
        return UploadAccount{};
    };
    write("CWOP", "StationID", "CW0003");
    write("CWOP", "Autosend", "1");
    UploadAccount account = read();
    EXPECT_EQ(account.endpoint.host(), QStringLiteral("cwop.aprs.net"));
    EXPECT_EQ(account.endpoint.port(), 14580);
    EXPECT_EQ(account.password, QStringLiteral("-1"));
    EXPECT_EQ(account.Incomplete(), QStringLiteral("The station's latitude and longitude ([Station]) are missing"));

    write("Station", "Latitude", "42.3408");
    write("Station", "Longitude", "-71.4765");
    write("Station", "Altitude", "50");
    write("CWOP", "Server", "127.0.0.1");
    write("CWOP", "Port", "24580");
    write("CWOP", "Passcode", "12345");
    account = read();
    EXPECT_EQ(account.Incomplete(), QString());
    EXPECT_EQ(account.endpoint.port(), 24580);
    EXPECT_EQ(account.password, QStringLiteral("12345"));
    EXPECT_DOUBLE_EQ(*account.longitude, -71.4765);
    write("CWOP", "Port", "99999");
    EXPECT_EQ(read().Incomplete(), QStringLiteral("Server port is not a port number"));
}

// Against a fake APRS-IS server: the login after its greeting, then the
// packet; an observation older than ten minutes by the clock is not sent.
TEST(CwopTargetTest, LogsInThenSendsThePacketAndNothingStale)
{
    FakeWeatherService server(UploadTarget::Cwop);
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("Tallowfen.db"));
    UploadAccount account = CwopAccount(42.340833, -71.4765);
    account.endpoint = server.Endpoint(QString());
    UploadObservation fresh = At(24, 15, 5);
    fresh.outTemp = 12.2;
    UploadObservation stale = At(24, 14, 50);
    const QDateTime now = QDateTime::fromSecsSinceEpoch(fresh.utcSeconds + 120, QTimeZone::utc());
    const auto queue = [&](const UploadObservation& observation) {
        const auto store = UploadStore::Open(database);
        UploadOutbox(*store).Add(UploadTarget::Cwop, std::span(&observation, 1));
    };
    const auto status = [&] {
        const auto store = UploadStore::Open(database);
        return UploadOutbox(*store).StatusOf(UploadTarget::Cwop);
    };

    queue(fresh);
    {
        const UploaderThread uploader(UploaderSettings{account, database, ImmediateTimings(), [now] { return now; }});
        ASSERT_TRUE(WaitFor([&] { return status().lastSuccess.isValid() && !server.Requests().empty(); }));
        ASSERT_TRUE(WaitFor([&] { return !server.Requests().front().body.isEmpty(); }));
    }
    ASSERT_EQ(server.Requests().size(), 1U);
    EXPECT_EQ(server.Requests().front().query, QByteArray("user CW0003 pass -1 vers Skyrill " SKYRILL_TEST_VERSION));
    EXPECT_EQ(server.Requests().front().body,
              QByteArray("CW0003>APRS,TCPIP*:@241505z4220.45N/07128.59W_.../...g...t054r...p...P...h..b.....Skyrill"));

    queue(stale);
    const QDateTime later = now.addSecs(600);
    {
        const UploaderThread uploader(
            UploaderSettings{account, database, ImmediateTimings(), [later] { return later; }});
        ASSERT_TRUE(WaitFor([&] { return status().tooOld == 1; }));
    }
    EXPECT_EQ(server.Requests().size(), 1U);
    EXPECT_EQ(status().waiting, 0);
}
