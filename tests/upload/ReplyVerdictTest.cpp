#include "upload/ReplyVerdict.h"

#include <gtest/gtest.h>

namespace {

UploadReply Answered(int status, const char* body)
{
    return {true, status, QByteArray(body), {}};
}

} // namespace

TEST(ReplyVerdictTest, EachServiceIsReadAsItAnswers)
{
    using enum UploadOutcome;
    struct Case {
        UploadTarget target;
        UploadReply reply;
        UploadOutcome outcome;
        const char* reason;
    };
    const UploadTarget wu = UploadTarget::WeatherUnderground;
    const Case cases[] = {
        {wu, Answered(200, "success\n"), Accepted, ""},
        {wu, Answered(200, "\r\nSuccess \r\n"), Accepted, ""},
        {wu, Answered(401, "INVALIDPASSWORDID|Password or key and/or id are incorrect\n"), Rejected,
         "The service refused the station ID or password: INVALIDPASSWORDID|Password or key and/or id are incorrect"},
        {wu, Answered(200, "INVALIDPASSWORDID|Password and/or id are incorrect"), Rejected,
         "The service refused the station ID or password: INVALIDPASSWORDID|Password and/or id are incorrect"},
        {wu, Answered(500, "Internal error\nsecond line"), Failed, "HTTP 500: Internal error"},
        {wu, Answered(200, "Bad date\n"), Failed, "The service replied: Bad date"},
        {wu, Answered(200, ""), Failed, "The service gave an empty reply"},
        {wu, Answered(503, ""), Failed, "HTTP 503"},
        {UploadTarget::CustomServer, Answered(200, "success"), Accepted, ""},
        {UploadTarget::CustomServer, Answered(404, "Not Found"), Failed, "HTTP 404: Not Found"},
        {UploadTarget::Weathercloud, Answered(200, "200"), Accepted, ""},
        {UploadTarget::Weathercloud, Answered(200, "401"), Rejected,
         "The service refused the station ID or password: 401"},
        {UploadTarget::Weathercloud, Answered(200, "429"), Failed, "The service takes fewer uploads (429)"},
        {UploadTarget::Weathercloud, Answered(200, "400"), Failed, "The service replied: 400"},
        {UploadTarget::WeatherBug, Answered(200, "Successfully Received QueryString Data"), Accepted, ""},
        {UploadTarget::WeatherBug, Answered(200, "Invalid Key or Publisher ID"), Rejected,
         "The service refused the station ID or password: Invalid Key or Publisher ID"},
        {UploadTarget::WeatherBug, Answered(502, "Bad Gateway"), Failed, "HTTP 502: Bad Gateway"},
        {wu, UploadReply{false, 0, {}, QStringLiteral("Connection refused")}, Failed, "No answer: Connection refused"},
    };
    for (const Case& c : cases) {
        const UploadVerdict verdict = JudgeReply(c.target, c.reply);
        EXPECT_EQ(verdict.outcome, c.outcome) << c.reply.body.constData();
        EXPECT_EQ(verdict.reason, QString::fromUtf8(c.reason)) << c.reply.body.constData();
    }
}

TEST(ReplyVerdictTest, AReasonIsOneShortLine)
{
    const UploadVerdict verdict
        = JudgeReply(UploadTarget::CustomServer, Answered(200, QByteArray(5000, 'x').append("\nmore").constData()));
    EXPECT_EQ(verdict.outcome, UploadOutcome::Failed);
    EXPECT_LT(verdict.reason.size(), 250);
    EXPECT_FALSE(verdict.reason.contains(QLatin1Char('\n')));
}
