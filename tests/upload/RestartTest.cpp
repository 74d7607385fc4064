#include "EventLoopWait.h"
#include "UploadTestSupport.h"

#include "upload/QueryText.h"
#include "upload/UploaderThread.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {
constexpr UploadTarget kCustom = UploadTarget::CustomServer;
class RestartTest : public UploadDatabaseTest { };
} // namespace

// The program is killed while observations wait in the outbox, one of them
// in flight: after the restart the service takes each observation exactly once.
TEST_F(RestartTest, AfterAKillEachQueuedObservationIsTakenOnceAfterTheRestart)
{
    FakeWeatherService service(kCustom);
    int answered = 0;
    service.SetResponder(
        [&](const RecordedRequest&) { return answered++ < 3 ? FakeAnswer::Success(kCustom) : FakeAnswer::Hold(); });
    QProcess child;
    child.start(QStringLiteral(SKYRILL_UPLOAD_RESTART_CHILD), {DatabasePath(), QString::number(service.Port())});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(WaitFor([&] { return service.Requests().size() == 4; })) << child.readAllStandardError().toStdString();
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(Waiting(kCustom), static_cast<long long>(RestartObservations().size()) - 3);

    service.SetResponder([](const RecordedRequest&) { return FakeAnswer::Success(kCustom); });
    const UploaderThread restarted(UploaderSettings{FakeAccount(kCustom, service), DatabasePath(), ImmediateTimings()});
    ASSERT_TRUE(WaitFor([&] { return Waiting(kCustom) == 0; }));

    QStringList expected;
    for (const UploadObservation& observation : RestartObservations())
        expected << UtcDateTime(observation.utcSeconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(AcceptedTimes(service, kCustom), expected);
    // The request that was in flight at the kill is the one sent twice; the first time it was never taken.
    EXPECT_EQ(service.Requests().size(), RestartObservations().size() + 1);
}
