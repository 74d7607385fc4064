#include "UploadTestSupport.h"

#include "settings/PrivateProfile.h"
#include "upload/UploadAccountsReader.h"
#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

UploadAccount ReadAccount(const QString& mainIni, UploadTarget target)
{
    const auto reveal = [](const QString& stored) { return std::optional<QString>(stored); };
    for (const UploadAccount& account : ReadUploadAccounts(mainIni, reveal)) {
        if (account.target == target)
            return account;
    }
    return {};
}

} // namespace

// PWSweather takes Weather Underground's fields, the API key as PASSWORD.
TEST(PwsWeatherTargetTest, SendsTheWeatherUndergroundFieldsToItsOwnAddress)
{
    const UploadObservation observation = FullObservation();
    const UploadRequest request
        = DescriptionOf(UploadTarget::PwsWeather).encode(EncodingAccount(UploadTarget::PwsWeather), observation);
    EXPECT_EQ(QueryFields(request),
              QueryFields(DescriptionOf(UploadTarget::WeatherUnderground)
                              .encode(EncodingAccount(UploadTarget::WeatherUnderground), observation)));
    EXPECT_THAT(QueryFields(request),
                testing::Contains(std::pair(QStringLiteral("PASSWORD"), QStringLiteral("secret"))));
    EXPECT_THAT(QueryFields(request),
                testing::Contains(std::pair(QStringLiteral("dateutc"), QStringLiteral("2024-03-10 14:05:09"))));
}

TEST(PwsWeatherTargetTest, ItsJsonAnswersAreReadForTheirCode)
{
    struct Case {
        int status;
        const char* body;
        UploadOutcome outcome;
        const char* reason;
    };
    const Case cases[] = {
        {200, R"({"success":true})", UploadOutcome::Accepted, ""},
        {200, "", UploadOutcome::Accepted, ""},
        {401, R"({"error":{"code":"AUTH_FAILED","description":"Invalid API key"}})", UploadOutcome::Rejected,
         "The service refused the station ID or password: AUTH_FAILED: Invalid API key"},
        {200, R"({"error":{"code":"AUTH_FAILED"}})", UploadOutcome::Rejected,
         "The service refused the station ID or password: {\"error\":{\"code\":\"AUTH_FAILED\"}}"},
        {400, R"({"error":{"code":"INVALID_DATA","description":"tempf out of range"}})", UploadOutcome::Failed,
         "HTTP 400: INVALID_DATA: tempf out of range"},
        {500, "Internal error", UploadOutcome::Failed, "HTTP 500: Internal error"},
    };
    for (const Case& c : cases) {
        const UploadVerdict verdict = VerdictOn(UploadTarget::PwsWeather, c.status, c.body);
        EXPECT_EQ(verdict.outcome, c.outcome) << c.body;
        EXPECT_EQ(verdict.reason, QLatin1String(c.reason)) << c.body;
    }
}

// URL names the whole address; the public one when it is empty.
TEST(PwsWeatherTargetTest, UrlStandsInForThePublicAddress)
{
    const QTemporaryDir folder;
    const QString mainIni = folder.filePath(QStringLiteral("Main.ini"));
    const auto write = [&](const char* key, const char* value) {
        PrivateProfile::WriteString(mainIni, QStringLiteral("PWSweather"), QLatin1String(key), QLatin1String(value));
    };
    write("StationID", "KSTATION");
    write("Password", "apikey");
    write("Autosend", "1");
    UploadAccount account = ReadAccount(mainIni, UploadTarget::PwsWeather);
    EXPECT_EQ(account.endpoint, QUrl(QStringLiteral("https://pwsupdate.pwsweather.com/api/v1/submitwx")));
    EXPECT_EQ(account.Incomplete(), QString());

    write("URL", "http://127.0.0.1:8081/mirror/submitwx");
    account = ReadAccount(mainIni, UploadTarget::PwsWeather);
    EXPECT_EQ(account.endpoint, QUrl(QStringLiteral("http://127.0.0.1:8081/mirror/submitwx")));

    write("URL", "ftp://host/x");
    EXPECT_EQ(ReadAccount(mainIni, UploadTarget::PwsWeather).Incomplete(),
              QStringLiteral("URL is missing or not an http or https address"));
    write("URL", "");
    write("Password", "");
    EXPECT_EQ(ReadAccount(mainIni, UploadTarget::PwsWeather).Incomplete(), QStringLiteral("API key is missing"));
}
