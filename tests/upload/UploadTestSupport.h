#pragma once

#include "FakeWeatherService.h"

#include "upload/UploadAccount.h"
#include "store/UploadObservation.h"
#include "upload/ReplyVerdict.h"
#include "upload/UploadRequest.h"
#include "upload/UploadStatus.h"
#include "upload/UploadTimings.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// Timings short enough for tests: no spacing, retries after a few milliseconds.
UploadTimings ImmediateTimings();

using Fields = std::vector<std::pair<QString, QString>>;

// The query of an HTTP request's URL as the service's script reads it, in the order sent.
Fields QueryFields(const UploadRequest& request);
// The target's verdict on an answer with this status and body.
UploadVerdict VerdictOn(UploadTarget target, int httpStatus, const QByteArray& body);

qint64 Utc(int year, int month, int day, int hour, int minute, int second);

// An account of the target with an endpoint of no server, for encoding alone.
UploadAccount EncodingAccount(UploadTarget target);
// Every reading the station has, at 2024-03-10 14:05:09 UTC.
UploadObservation FullObservation();

// An account of the target that sends to the fake service.
UploadAccount FakeAccount(UploadTarget target, const FakeWeatherService& service,
                          const QString& password = QStringLiteral("s3cret+key"));

// Observations at 2024-06-01 12:00 UTC plus `minutes` for each entry, outTemp the index.
std::vector<UploadObservation> ObservationsEveryMinute(int count);

// The ten observations the restart test's child queues.
inline std::vector<UploadObservation> RestartObservations()
{
    return ObservationsEveryMinute(10);
}

// The dateutc of every request the fake service took (answered as its target does on success).
QStringList AcceptedTimes(const FakeWeatherService& service, UploadTarget target);

// A history database in a temporary folder with direct access to its outbox.
class UploadDatabaseTest : public testing::Test {
protected:
    QString DatabasePath() const { return m_folder.filePath(QStringLiteral("Tallowfen.db")); }
    void Queue(UploadTarget target, const std::vector<UploadObservation>& observations) const;
    long long Waiting(UploadTarget target) const;
    UploadStatus StatusOf(UploadTarget target) const;

    QTemporaryDir m_folder;
};
