#include "UploadTestSupport.h"

#include "upload/QueryText.h"
#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"

#include <gtest/gtest.h>

TEST(MetOfficeWowTargetTest, SendsSiteKeySoftwareAndUsUnitsInUtc)
{
    const Fields expected = {
        {"siteid", "ISTATION1"},
        {"siteAuthenticationKey", "secret"},
        {"softwaretype", SoftwareName()},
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
    };
    EXPECT_EQ(QueryFields(DescriptionOf(UploadTarget::MetOfficeWow)
                              .encode(EncodingAccount(UploadTarget::MetOfficeWow), FullObservation())),
              expected);
}

// Answers by HTTP status alone: 429 asks for fewer and is tried again later.
TEST(MetOfficeWowTargetTest, AnswersAreReadByTheirStatus)
{
    const struct {
        int status;
        UploadOutcome outcome;
        const char* reason;
    } cases[] = {
        {200, UploadOutcome::Accepted, ""},
        {204, UploadOutcome::Accepted, ""},
        {403, UploadOutcome::Rejected, "The service refused the station ID or password: no"},
        {401, UploadOutcome::Rejected, "The service refused the station ID or password: no"},
        {429, UploadOutcome::Failed, "The service takes fewer uploads (429)"},
        {500, UploadOutcome::Failed, "HTTP 500: no"},
    };
    for (const auto& c : cases) {
        const UploadVerdict verdict = VerdictOn(UploadTarget::MetOfficeWow, c.status, "no");
        EXPECT_EQ(verdict.outcome, c.outcome) << c.status;
        EXPECT_EQ(verdict.reason, QLatin1String(c.reason)) << c.status;
    }
}
