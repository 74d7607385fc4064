#include "FakeWeatherService.h"

#include "upload/UploadTargets.h"
#include "upload/QueryText.h"
#include "upload/UploadAccount.h"
#include "store/UploadObservation.h"
#include "upload/UploadRequest.h"
#include "upload/UploadTargetDescription.h"

#include <QDateTime>
#include <QTimeZone>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Fields = std::vector<std::pair<QString, QString>>;

// The URL the account's service encodes the observation into.
QUrl EncodedUrl(const UploadAccount& account, const UploadObservation& observation)
{
    return std::get<HttpUploadRequest>(DescriptionOf(account.target).encode(account, observation)).url;
}

qint64 Utc(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc()).toSecsSinceEpoch();
}

UploadAccount Account(UploadTarget target)
{
    UploadAccount account;
    account.target = target;
    account.autosend = true;
    account.endpoint = QUrl(QStringLiteral("http://127.0.0.1:8080/upload"));
    account.stationId = QStringLiteral("ISTATION1");
    account.password = QStringLiteral("secret");
    account.stationNumber = QStringLiteral("p12345");
    return account;
}

UploadObservation FullObservation()
{
    UploadObservation observation;
    observation.utcSeconds = Utc(2024, 3, 10, 14, 5, 9);
    observation.outTemp = 21.3;
    observation.outHumidity = 56;
    observation.dewPoint = 12.16;
    observation.windChill = -5.0;
    observation.heatIndex = 25.0;
    observation.windDirection = 270;
    observation.windSpeed = 3.4;
    observation.windGust = 10.06;
    observation.rainHour = 2.5;
    observation.rainDay = 12.7;
    observation.rainRate = 1.2;
    observation.pressure = 1013.24;
    observation.solarRadiation = 500.04;
    observation.uvIndex = 5;
    observation.inTemp = 22.0;
    observation.inHumidity = 40;
    return observation;
}

// The request's fields as the service's script reads them, in the order sent.
Fields Sent(const UploadAccount& account, const UploadObservation& observation)
{
    const QUrl url = EncodedUrl(account, observation);
    Fields fields;
    for (const auto& [name, value] : DecodeForm(url.query(QUrl::FullyEncoded).toLatin1()))
        fields.emplace_back(name, value);
    return fields;
}

Fields Without(Fields fields, const QStringList& names)
{
    std::erase_if(fields, [&](const auto& field) { return names.contains(field.first); });
    return fields;
}

const QString kSoftware = SoftwareName();

} // namespace

TEST(RequestEncodingTest, WeatherUndergroundSendsUsUnitsRoundedAndTheTimeInUtc)
{
    const Fields expected = {
        {"action", "updateraw"},     {"ID", "ISTATION1"},
        {"PASSWORD", "secret"},      {"dateutc", "2024-03-10 14:05:09"},
        {"tempf", "70.3"},           {"humidity", "56"},
        {"dewptf", "53.9"},          {"windchillf", "23.0"},
        {"winddir", "270"},          {"windspeedmph", "7.6"},
        {"windgustmph", "22.5"},     {"rainin", "0.10"},
        {"dailyrainin", "0.50"},     {"baromin", "29.921"},
        {"solarradiation", "500.0"}, {"UV", "5"},
        {"indoortempf", "71.6"},     {"indoorhumidity", "40"},
        {"softwaretype", kSoftware},
    };
    EXPECT_EQ(Sent(Account(UploadTarget::WeatherUnderground), FullObservation()), expected);
    // The custom server speaks the same protocol to its own address.
    const UploadAccount custom = Account(UploadTarget::CustomServer);
    EXPECT_EQ(Sent(custom, FullObservation()), expected);
    EXPECT_EQ(EncodedUrl(custom, FullObservation()).path(), QStringLiteral("/upload"));
}

TEST(RequestEncodingTest, WeathercloudSendsWholeTenthsOfMetricUnits)
{
    const Fields expected = {
        {"wid", "ISTATION1"}, {"key", "secret"}, {"date", "20240310"}, {"time", "1405"}, {"temp", "213"},
        {"hum", "56"},        {"dew", "122"},    {"chill", "-50"},     {"heat", "250"},  {"wdir", "270"},
        {"wspd", "34"},       {"wspdhi", "101"}, {"bar", "10132"},     {"rain", "127"},  {"rainrate", "12"},
        {"solarrad", "5000"}, {"uvi", "50"},     {"tempin", "220"},    {"humin", "40"},  {"software", kSoftware},
    };
    EXPECT_EQ(Sent(Account(UploadTarget::Weathercloud), FullObservation()), expected);
}

TEST(RequestEncodingTest, WeatherBugSendsPublisherStationNumberAndUsUnits)
{
    const Fields expected = {
        {"action", "live"},
        {"ID", "ISTATION1"},
        {"Key", "secret"},
        {"num", "p12345"},
        {"dateutc", "2024-03-10 14:05:09"},
        {"tempf", "70.3"},
        {"humidity", "56"},
        {"dewptf", "53.9"},
        {"winddir", "270"},
        {"windspeedmph", "7.6"},
        {"windgustmph", "22.5"},
        {"rainin", "0.10"},
        {"dailyrainin", "0.50"},
        {"baromin", "29.921"},
        {"solarradiation", "500.0"},
        {"UV", "5"},
        {"softwaretype", kSoftware},
    };
    EXPECT_EQ(Sent(Account(UploadTarget::WeatherBug), FullObservation()), expected);
}

// A reading the station did not have is left out, never sent as a number.
TEST(RequestEncodingTest, MissingReadingsAreLeftOut)
{
    UploadObservation sparse;
    sparse.utcSeconds = Utc(2024, 12, 31, 23, 59, 59);
    sparse.outTemp = -0.04; // rounds to zero: sent without a minus sign
    struct Case {
        UploadTarget target;
        Fields expected;
    };
    const Case cases[] = {
        {UploadTarget::WeatherUnderground,
         {{"action", "updateraw"},
          {"ID", "ISTATION1"},
          {"PASSWORD", "secret"},
          {"dateutc", "2024-12-31 23:59:59"},
          {"tempf", "31.9"},
          {"softwaretype", kSoftware}}},
        {UploadTarget::Weathercloud,
         {{"wid", "ISTATION1"},
          {"key", "secret"},
          {"date", "20241231"},
          {"time", "2359"},
          {"temp", "0"},
          {"software", kSoftware}}},
        {UploadTarget::WeatherBug,
         {{"action", "live"},
          {"ID", "ISTATION1"},
          {"Key", "secret"},
          {"num", "p12345"},
          {"dateutc", "2024-12-31 23:59:59"},
          {"tempf", "31.9"},
          {"softwaretype", kSoftware}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sent(Account(c.target), sparse), c.expected) << UploadTargetName(c.target).toStdString();
}

// '&', '+', '=', '%', spaces and non-ASCII text reach the service as typed:
// a bare '+' would arrive as a space, a bare '&' would end the field.
TEST(RequestEncodingTest, IdsAndPasswordsArriveAsTyped)
{
    const QString id = QStringLiteral("KXY Z&1=2");
    const QString password = QStringLiteral("p+ss wörd&%20=;中");
    for (UploadTarget target : AllUploadTargets()) {
        UploadAccount account = Account(target);
        account.stationId = id;
        account.password = password;
        const QUrl url = EncodedUrl(account, FullObservation());
        const QByteArray wire = url.toEncoded();
        EXPECT_FALSE(wire.contains('+')) << wire.constData();
        EXPECT_FALSE(wire.contains(' ')) << wire.constData();
        const Fields sent = Sent(account, FullObservation());
        const QString idName = target == UploadTarget::Weathercloud ? QStringLiteral("wid") : QStringLiteral("ID");
        const QString passwordName = target == UploadTarget::Weathercloud ? QStringLiteral("key")
            : target == UploadTarget::WeatherBug                          ? QStringLiteral("Key")
                                                                          : QStringLiteral("PASSWORD");
        EXPECT_THAT(sent, testing::Contains(std::pair(idName, id)));
        EXPECT_THAT(sent, testing::Contains(std::pair(passwordName, password)));
        EXPECT_EQ(sent.size(), Sent(Account(target), FullObservation()).size());
    }
}

TEST(RequestEncodingTest, TimesAreSentInUtcWhateverTheLocalZone)
{
    // 00:30 on 1 January in UTC+2 is the previous day in UTC.
    const QDateTime local(QDate(2025, 1, 1), QTime(0, 30), QTimeZone(2 * 3600));
    UploadObservation observation;
    observation.utcSeconds = local.toSecsSinceEpoch();
    EXPECT_THAT(Sent(Account(UploadTarget::WeatherUnderground), observation),
                testing::Contains(std::pair(QStringLiteral("dateutc"), QStringLiteral("2024-12-31 22:30:00"))));
    EXPECT_THAT(Without(Sent(Account(UploadTarget::Weathercloud), observation), {"wid", "key", "software"}),
                testing::ElementsAre(std::pair(QStringLiteral("date"), QStringLiteral("20241231")),
                                     std::pair(QStringLiteral("time"), QStringLiteral("2230"))));
}
