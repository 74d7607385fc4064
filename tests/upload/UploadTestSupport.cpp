#include "UploadTestSupport.h"

#include "store/UploadStore.h"
#include "upload/UploadOutbox.h"
#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"

#include <QStringList>
#include <QTimeZone>

using namespace std::chrono_literals;

UploadTimings ImmediateTimings()
{
    UploadTimings timings;
    for (auto& [target, service] : timings.services)
        service = {0ms, 0ms};
    timings.firstRetry = 5ms;
    timings.lastRetry = 40ms;
    timings.requestTimeout = 10s;
    return timings;
}

Fields QueryFields(const UploadRequest& request)
{
    const QUrl& url = std::get<HttpUploadRequest>(request).url;
    Fields fields;
    for (const auto& [name, value] : DecodeForm(url.query(QUrl::FullyEncoded).toLatin1()))
        fields.emplace_back(name, value);
    return fields;
}

UploadVerdict VerdictOn(UploadTarget target, int httpStatus, const QByteArray& body)
{
    UploadReply reply;
    reply.answered = true;
    reply.httpStatus = httpStatus;
    reply.body = body;
    return JudgeReply(target, reply);
}

qint64 Utc(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc()).toSecsSinceEpoch();
}

UploadAccount EncodingAccount(UploadTarget target)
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

UploadAccount FakeAccount(UploadTarget target, const FakeWeatherService& service, const QString& password)
{
    UploadAccount account;
    account.target = target;
    account.autosend = true;
    account.endpoint = service.Endpoint(QStringLiteral("/weatherstation/updateweatherstation.php"));
    account.stationId = QStringLiteral("ITEST1");
    account.password = password;
    account.stationNumber = QStringLiteral("42");
    account.maxBacklog = DescriptionOf(target).maxBacklog;
    return account;
}

std::vector<UploadObservation> ObservationsEveryMinute(int count)
{
    const qint64 start = QDateTime(QDate(2024, 6, 1), QTime(12, 0), QTimeZone::utc()).toSecsSinceEpoch();
    std::vector<UploadObservation> observations;
    for (int index = 0; index < count; ++index) {
        UploadObservation observation;
        observation.utcSeconds = start + 60 * index;
        observation.outTemp = index;
        observations.push_back(observation);
    }
    return observations;
}

QStringList AcceptedTimes(const FakeWeatherService& service, UploadTarget target)
{
    QStringList times;
    for (const RecordedRequest& request : service.Requests()) {
        if (request.answer == FakeAnswer::Success(target))
            times << request.Value(QStringLiteral("dateutc"));
    }
    return times;
}

void UploadDatabaseTest::Queue(UploadTarget target, const std::vector<UploadObservation>& observations) const
{
    const auto connection = UploadStore::Open(DatabasePath());
    UploadOutbox(*connection).Add(target, observations);
}

long long UploadDatabaseTest::Waiting(UploadTarget target) const
{
    const auto connection = UploadStore::Open(DatabasePath());
    return UploadOutbox(*connection).Count(target);
}

UploadStatus UploadDatabaseTest::StatusOf(UploadTarget target) const
{
    const auto connection = UploadStore::Open(DatabasePath());
    return UploadOutbox(*connection).StatusOf(target);
}
