#include "CapturedMessages.h"
#include "EventLoopWait.h"
#include "UploadTestSupport.h"

#include "upload/UploadTargets.h"
#include "upload/UploadStatusReport.h"
#include "upload/UploaderThread.h"

#include <QTimeZone>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

class UploaderTest : public UploadDatabaseTest {
protected:
    // The clock runs from a few minutes after the first test observation, so
    // that services taking only fresh observations (CWOP) take them too.
    std::unique_ptr<UploaderThread> StartUploader(const UploadAccount& account)
    {
        const qint64 behind
            = QDateTime::currentSecsSinceEpoch() - (ObservationsEveryMinute(1).front().utcSeconds + 5 * 60);
        return std::make_unique<UploaderThread>(UploaderSettings{account, DatabasePath(), ImmediateTimings(),
                                                                 [behind] { return SystemUtcNow().addSecs(-behind); }});
    }

    QStringList Times(const std::vector<UploadObservation>& observations) const
    {
        QStringList times;
        for (const UploadObservation& observation : observations)
            times << QDateTime::fromSecsSinceEpoch(observation.utcSeconds, QTimeZone::utc())
                         .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return times;
    }
};

} // namespace

// The network is down for a while: the uploader keeps trying the oldest
// observation, and once the service answers again every queued observation
// arrives once, in time order.
TEST_F(UploaderTest, AfterAnOutageEveryQueuedObservationArrivesOnceInOrder)
{
    FakeWeatherService service(UploadTarget::WeatherUnderground);
    int outage = 6;
    service.SetResponder([&](const RecordedRequest&) {
        return outage-- > 0 ? FakeAnswer::Drop() : FakeAnswer::Success(UploadTarget::WeatherUnderground);
    });
    std::vector<UploadObservation> observations = ObservationsEveryMinute(20);
    std::reverse(observations.begin(), observations.end()); // queued newest first: time decides the order
    Queue(UploadTarget::WeatherUnderground, observations);

    const auto uploader = StartUploader(FakeAccount(UploadTarget::WeatherUnderground, service));
    ASSERT_TRUE(WaitFor([&] { return AcceptedTimes(service, UploadTarget::WeatherUnderground).size() == 20; }));

    const std::vector<UploadObservation> inOrder = ObservationsEveryMinute(20);
    EXPECT_EQ(AcceptedTimes(service, UploadTarget::WeatherUnderground), Times(inOrder));
    for (int request = 0; request < 7; ++request) // the failed attempts were all for the oldest
        EXPECT_EQ(service.Requests()[request].Value(QStringLiteral("dateutc")), Times(inOrder).front());
    ASSERT_TRUE(WaitFor([&] { return Waiting(UploadTarget::WeatherUnderground) == 0; }));
    const UploadStatus status = StatusOf(UploadTarget::WeatherUnderground);
    EXPECT_TRUE(status.lastSuccess.isValid());
    EXPECT_EQ(status.failuresInARow, 0);
    EXPECT_THAT(status.failureReason.toStdString(), testing::StartsWith("No answer:"));
}

// A refused password stops the service with the service's reason; the
// observations stay queued for when the settings are fixed.
TEST_F(UploaderTest, AWrongPasswordStopsTheServiceAfterOneRequest)
{
    for (UploadTarget target : AllUploadTargets()) {
        SCOPED_TRACE(UploadTargetName(target).toStdString());
        FakeWeatherService service(target);
        service.SetResponder([target](const RecordedRequest&) { return FakeAnswer::WrongPassword(target); });
        Queue(target, ObservationsEveryMinute(3));

        auto uploader = StartUploader(FakeAccount(target, service));
        ASSERT_TRUE(WaitFor([&] { return StatusOf(target).block == UploadBlock::Rejected; }));
        uploader.reset(); // joined: whatever it was going to send, it has sent

        EXPECT_EQ(service.Requests().size(), 1U);
        const UploadStatus status = StatusOf(target);
        EXPECT_THAT(status.blockReason.toStdString(),
                    testing::StartsWith("The service refused the station ID or password"));
        EXPECT_TRUE(status.Failing());
        EXPECT_EQ(status.waiting, SendsBacklog(target) ? 3 : 1);
    }
}

// Weathercloud and WeatherBug take current readings: the newest goes, the
// older ones are counted as superseded.
TEST_F(UploaderTest, CurrentOnlyServicesSendTheNewestAndCountTheRest)
{
    for (UploadTarget target : {UploadTarget::Weathercloud, UploadTarget::WeatherBug}) {
        SCOPED_TRACE(UploadTargetName(target).toStdString());
        FakeWeatherService service(target);
        Queue(target, ObservationsEveryMinute(5));

        const auto uploader = StartUploader(FakeAccount(target, service));
        ASSERT_TRUE(WaitFor([&] { return StatusOf(target).lastSuccess.isValid(); }));

        ASSERT_EQ(service.Requests().size(), 1U);
        const RecordedRequest& request = service.Requests().front();
        if (target == UploadTarget::Weathercloud) {
            EXPECT_EQ(request.Value(QStringLiteral("time")), QStringLiteral("1204"));
            EXPECT_EQ(request.Value(QStringLiteral("temp")), QStringLiteral("40"));
        } else {
            EXPECT_EQ(request.Value(QStringLiteral("dateutc")), QStringLiteral("2024-06-01 12:04:00"));
        }
        const UploadStatus status = StatusOf(target);
        EXPECT_EQ(status.waiting, 0);
        EXPECT_EQ(status.superseded, 4);
    }
}

// Neither the status nor the log shows the password, not even when the
// service echoes the request back.
TEST_F(UploaderTest, PasswordsNeverReachTheStatusOrTheLog)
{
    const QString password = QStringLiteral("pa ss+wörd&");
    FakeWeatherService service(UploadTarget::CustomServer);
    service.SetResponder(
        [](const RecordedRequest& request) { return FakeAnswer::Reply(500, "cannot store " + request.query); });
    Queue(UploadTarget::CustomServer, ObservationsEveryMinute(1));
    const CapturedMessages messages;

    auto uploader = StartUploader(FakeAccount(UploadTarget::CustomServer, service, password));
    ASSERT_TRUE(WaitFor([&] { return StatusOf(UploadTarget::CustomServer).failuresInARow >= 2; }));
    uploader.reset();

    const UploadStatus status = StatusOf(UploadTarget::CustomServer);
    EXPECT_THAT(status.failureReason.toStdString(), testing::HasSubstr("PASSWORD=***"));
    EXPECT_THAT(messages.All().toStdString(), testing::HasSubstr("PASSWORD=***"));
    for (const QString& shown : {status.failureReason, messages.All()}) {
        EXPECT_FALSE(shown.contains(QLatin1String("ss+w"))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QLatin1String("ss%2Bw"))) << shown.toStdString();
    }
}

// Weather Underground after three days without a connection: the last 24
// hours before the newest observation go, in time order; the older two days
// are dropped and counted.
TEST_F(UploaderTest, AfterAThreeDayOutageOnlyTheLastDayIsSent)
{
    constexpr UploadTarget kTarget = UploadTarget::WeatherUnderground;
    FakeWeatherService service(kTarget);
    std::vector<UploadObservation> threeDays;
    for (const UploadObservation& observation : ObservationsEveryMinute(3 * 24 * 6 + 1)) {
        threeDays.push_back(observation);
        threeDays.back().utcSeconds = threeDays.front().utcSeconds + 10 * 60 * (threeDays.size() - 1);
    }
    Queue(kTarget, threeDays);

    const auto uploader = StartUploader(FakeAccount(kTarget, service));
    ASSERT_TRUE(WaitFor([&] { return Waiting(kTarget) == 0; }));

    const std::vector<UploadObservation> lastDay(threeDays.end() - (24 * 6 + 1), threeDays.end());
    EXPECT_EQ(AcceptedTimes(service, kTarget), Times(lastDay));
    const UploadStatus status = StatusOf(kTarget);
    EXPECT_EQ(status.tooOld, 2 * 24 * 6);
    EXPECT_EQ(status.tooOldHours, 24);
    EXPECT_THAT(UploadStatusText({status}).toStdString(), testing::HasSubstr("288 older than 24 h not sent"));
    UploadStatus many = status;
    many.tooOld = 1204;
    EXPECT_THAT(UploadStatusText({many}).toStdString(), testing::HasSubstr("1,204 older than 24 h not sent"));
}

// A reading queued while a backlog is being sent goes next, before the rest
// of the backlog, which then goes on in time order.
TEST_F(UploaderTest, TheCurrentReadingIsNeverHeldBehindTheBacklog)
{
    constexpr UploadTarget kTarget = UploadTarget::CustomServer;
    FakeWeatherService service(kTarget);
    const std::vector<UploadObservation> backlog = ObservationsEveryMinute(20);
    Queue(kTarget, backlog);
    UploadObservation current = backlog.back();
    current.utcSeconds += 3600;

    std::unique_ptr<UploaderThread> uploader;
    service.SetResponder([&](const RecordedRequest&) {
        if (service.Requests().size() == 2) { // while the third request is answered
            Queue(kTarget, {current});
            QMetaObject::invokeMethod(uploader->Worker(), &Uploader::Refresh, Qt::QueuedConnection);
        }
        return FakeAnswer::Success(kTarget);
    });
    uploader = StartUploader(FakeAccount(kTarget, service));
    ASSERT_TRUE(WaitFor([&] { return Waiting(kTarget) == 0 && service.Requests().size() == 21; }));

    QStringList expected = Times(backlog);
    expected.insert(3, Times({current}).front());
    EXPECT_EQ(AcceptedTimes(service, kTarget), expected);
}
