#include "UploadTestSupport.h"

#include "store/UploadStore.h"
#include "upload/UploadOutbox.h"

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

UploadAccount FakeAccount(UploadTarget target, const FakeWeatherService& service, const QString& password)
{
    UploadAccount account;
    account.target = target;
    account.autosend = true;
    account.endpoint = service.Endpoint(QStringLiteral("/weatherstation/updateweatherstation.php"));
    account.stationId = QStringLiteral("ITEST1");
    account.password = password;
    account.stationNumber = QStringLiteral("42");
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
