#include "UploadTestSupport.h"

#include "upload/QueryText.h"
#include "upload/SecretMask.h"
#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"

#include <gtest/gtest.h>

TEST(WindyTargetTest, SendsMetricReadingsAndThePasswordAsABearerToken)
{
    UploadAccount account = EncodingAccount(UploadTarget::Windy);
    account.password = QStringLiteral("pa ss&1");
    const UploadRequest request = DescriptionOf(UploadTarget::Windy).encode(account, FullObservation());
    const Fields expected = {
        {"id", "ISTATION1"},
        {"time", "2024-03-10T14:05:09Z"},
        {"temp", "21.3"},
        {"rh", "56"},
        {"dewpoint", "12.2"},
        {"winddir", "270"},
        {"wind", "3.4"},
        {"gust", "10.1"},
        {"pressure", "101324"},
        {"precip", "2.5"},
        {"uv", "5.0"},
        {"solarradiation", "500.0"},
        {"softwaretype", SoftwareName()},
    };
    EXPECT_EQ(QueryFields(request), expected);
    const HttpUploadRequest& http = std::get<HttpUploadRequest>(request);
    ASSERT_EQ(http.headers.size(), 1);
    EXPECT_EQ(http.headers.front().first, QByteArrayLiteral("Authorization"));
    EXPECT_EQ(http.headers.front().second, QByteArrayLiteral("Bearer pa ss&1"));
    EXPECT_FALSE(http.url.toString().contains(QLatin1String("pa ss")));
}

TEST(WindyTargetTest, AWrongPasswordIsARefusalAndTooOftenATry)
{
    EXPECT_EQ(VerdictOn(UploadTarget::Windy, 200, "SUCCESS").outcome, UploadOutcome::Accepted);
    EXPECT_EQ(VerdictOn(UploadTarget::Windy, 401, "Unauthorized").outcome, UploadOutcome::Rejected);
    EXPECT_EQ(VerdictOn(UploadTarget::Windy, 429, "").outcome, UploadOutcome::Failed);
    EXPECT_EQ(VerdictOn(UploadTarget::Windy, 400, "bad").reason, QStringLiteral("HTTP 400: bad"));
}
