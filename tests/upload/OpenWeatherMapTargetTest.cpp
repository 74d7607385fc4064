#include "UploadTestSupport.h"

#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

// One measurement in a JSON array, metric, dt in UTC seconds; the key in the
// query; a missing reading left out.
TEST(OpenWeatherMapTargetTest, PostsOneMeasurementAsJson)
{
    const UploadRequest request = DescriptionOf(UploadTarget::OpenWeatherMap)
                                      .encode(EncodingAccount(UploadTarget::OpenWeatherMap), FullObservation());
    const HttpUploadRequest& http = std::get<HttpUploadRequest>(request);
    EXPECT_EQ(http.method, HttpUploadRequest::Method::Post);
    EXPECT_EQ(QueryFields(request), (Fields{{"appid", "secret"}}));
    EXPECT_TRUE(
        http.headers.contains(std::pair(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json"))));
    const QJsonObject expected{
        {"station_id", "ISTATION1"},
        {"dt", Utc(2024, 3, 10, 14, 5, 9)},
        {"temperature", 21.3},
        {"humidity", 56},
        {"dew_point", 12.2},
        {"heat_index", 25.0},
        {"wind_deg", 270},
        {"wind_speed", 3.4},
        {"wind_gust", 10.1},
        {"pressure", 1013.2},
        {"rain_1h", 2.5},
    };
    EXPECT_EQ(QJsonDocument::fromJson(http.body), QJsonDocument(QJsonArray{expected}));

    UploadObservation sparse;
    sparse.utcSeconds = 1;
    const QByteArray body
        = std::get<HttpUploadRequest>(
              DescriptionOf(UploadTarget::OpenWeatherMap).encode(EncodingAccount(UploadTarget::OpenWeatherMap), sparse))
              .body;
    EXPECT_EQ(body, QByteArrayLiteral(R"([{"dt":1,"station_id":"ISTATION1"}])"));
}

TEST(OpenWeatherMapTargetTest, NoContentIsTakenAndAnInvalidKeyRefused)
{
    EXPECT_EQ(VerdictOn(UploadTarget::OpenWeatherMap, 204, "").outcome, UploadOutcome::Accepted);
    EXPECT_EQ(VerdictOn(UploadTarget::OpenWeatherMap, 401, R"({"cod":401,"message":"Invalid API key."})").outcome,
              UploadOutcome::Rejected);
    EXPECT_EQ(VerdictOn(UploadTarget::OpenWeatherMap, 429, "").reason,
              QStringLiteral("The service takes fewer uploads (429)"));
}
