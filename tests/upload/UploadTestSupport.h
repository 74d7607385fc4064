#pragma once

#include "FakeWeatherService.h"

#include "upload/UploadAccount.h"
#include "store/UploadObservation.h"
#include "upload/UploadStatus.h"
#include "upload/UploadTimings.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

// Timings short enough for tests: no spacing, retries after a few milliseconds.
UploadTimings ImmediateTimings();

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
