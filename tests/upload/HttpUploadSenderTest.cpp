#include "EventLoopWait.h"
#include "FakeWeatherService.h"

#include "upload/HttpUploadSender.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace std::chrono_literals;

// The POST a JSON service takes: the body and a bearer token arrive as given,
// and the service's answer comes back to the caller once.
TEST(HttpUploadSenderTest, APostArrivesWithItsBodyAndHeadersAndItsAnswerComesBack)
{
    FakeWeatherService service(UploadTarget::CustomServer);
    service.SetResponder([](const RecordedRequest&) { return FakeAnswer::Reply(202, "queued\n"); });
    HttpUploadRequest request;
    request.method = HttpUploadRequest::Method::Post;
    request.url = service.Endpoint(QStringLiteral("/api/observations"));
    request.headers = {{"Authorization", "Bearer t0ken"}, {"Content-Type", "application/json"}};
    request.body = R"({"temp":21.5})";

    HttpUploadSender sender(10s);
    int answers = 0;
    std::optional<UploadReply> reply;
    sender.Send(request, [&](const UploadReply& answered) {
        ++answers;
        reply = answered;
    });
    EXPECT_TRUE(sender.Busy());
    ASSERT_TRUE(WaitFor([&] { return reply.has_value(); }));

    EXPECT_FALSE(sender.Busy());
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(reply->answered);
    EXPECT_EQ(reply->httpStatus, 202);
    EXPECT_EQ(reply->body, QByteArray("queued\n"));
    ASSERT_EQ(service.Requests().size(), 1U);
    const RecordedRequest& arrived = service.Requests().front();
    EXPECT_EQ(arrived.method, QByteArray("POST"));
    EXPECT_EQ(arrived.path, QStringLiteral("/api/observations"));
    EXPECT_EQ(arrived.Header("authorization"), QByteArray("Bearer t0ken"));
    EXPECT_EQ(arrived.Header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(arrived.body, QByteArray(R"({"temp":21.5})"));
}

} // namespace
