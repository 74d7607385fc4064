#include "FakeWeatherService.h"
#include "UploadTestSupport.h"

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

// The URL the account's service encodes the observation into.
QUrl EncodedUrl(const UploadAccount& account, const UploadObservation& observation)
{
    return std::get<HttpUploadRequest>(DescriptionOf(account.target).encode(account, observation)).url;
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
        {"action", "updateraw"},
        {"ID", "ISTATION1"},
        {"PASSWORD", "secret"},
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
        {"UV", "5.0"},
        {"indoortempf", "71.6"},
        {"indoorhumidity", "40"},
        {"softwaretype", kSoftware},
    };
    EXPECT_EQ(Sent(EncodingAccount(UploadTarget::WeatherUnderground), FullObservation()), expected);
    // The custom server speaks the same protocol to its own address.
    const UploadAccount custom = EncodingAccount(UploadTarget::CustomServer);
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
    EXPECT_EQ(Sent(EncodingAccount(UploadTarget::Weathercloud), FullObservation()), expected);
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
    EXPECT_EQ(Sent(EncodingAccount(UploadTarget::WeatherBug), FullObservation()), expected);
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
        EXPECT_EQ(Sent(EncodingAccount(c.target), sparse), c.expected) << UploadTargetName(c.target).toStdString();
}

// '&', '+', '=', '%', spaces and non-ASCII text reach the service as typed:
// a bare '+' would arrive as a space, a bare '&' would end the field.
// (The services carrying them elsewhere than in two query fields have the
// same check in their own tests.)
TEST(RequestEncodingTest, IdsAndPasswordsArriveAsTyped)
{
    const QString id = QStringLiteral("KXY Z&1=2");
    const QString password = QStringLiteral("p+ss wörd&%20=;中");
    const struct {
        UploadTarget target;
        const char* idName;
        const char* passwordName;
    } kCarriers[] = {
        {UploadTarget::WeatherUnderground, "ID", "PASSWORD"},
        {UploadTarget::CustomServer, "ID", "PASSWORD"},
        {UploadTarget::Weathercloud, "wid", "key"},
        {UploadTarget::WeatherBug, "ID", "Key"},
        {UploadTarget::PwsWeather, "ID", "PASSWORD"},
        {UploadTarget::MetOfficeWow, "siteid", "siteAuthenticationKey"},
    };
    for (const auto& carrier : kCarriers) {
        const UploadTarget target = carrier.target;
        UploadAccount account = EncodingAccount(target);
        account.stationId = id;
        account.password = password;
        const QUrl url = EncodedUrl(account, FullObservation());
        const QByteArray wire = url.toEncoded();
        EXPECT_FALSE(wire.contains('+')) << wire.constData();
        EXPECT_FALSE(wire.contains(' ')) << wire.constData();
        const Fields sent = Sent(account, FullObservation());
        const QString idName = QLatin1String(carrier.idName);
        const QString passwordName = QLatin1String(carrier.passwordName);
        EXPECT_THAT(sent, testing::Contains(std::pair(idName, id)));
        EXPECT_THAT(sent, testing::Contains(std::pair(passwordName, password)));
        EXPECT_EQ(sent.size(), Sent(EncodingAccount(target), FullObservation()).size());
    }
}

TEST(RequestEncodingTest, TimesAreSentInUtcWhateverTheLocalZone)
{
    // 00:30 on 1 January in UTC+2 is the previous day in UTC.
    const QDateTime local(QDate(2025, 1, 1), QTime(0, 30), QTimeZone(2 * 3600));
    UploadObservation observation;
    observation.utcSeconds = local.toSecsSinceEpoch();
    EXPECT_THAT(Sent(EncodingAccount(UploadTarget::WeatherUnderground), observation),
                testing::Contains(std::pair(QStringLiteral("dateutc"), QStringLiteral("2024-12-31 22:30:00"))));
    EXPECT_THAT(Without(Sent(EncodingAccount(UploadTarget::Weathercloud), observation), {"wid", "key", "software"}),
                testing::ElementsAre(std::pair(QStringLiteral("date"), QStringLiteral("20241231")),
                                     std::pair(QStringLiteral("time"), QStringLiteral("2230"))));
}
