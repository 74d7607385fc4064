#include "UploadTestSupport.h"

#include "store/SqliteConnection.h"
#include "upload/UploadTargets.h"
#include "upload/UploadStatusReport.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

UploadStatus Failing()
{
    UploadStatus status;
    status.target = UploadTarget::Weathercloud;
    status.lastSuccess = QDateTime(QDate(2024, 6, 1), QTime(12, 0), QTimeZone::utc());
    status.lastFailure = QDateTime(QDate(2024, 6, 1), QTime(12, 10), QTimeZone::utc());
    status.failureReason = QStringLiteral("HTTP 500");
    status.failuresInARow = 2;
    status.block = UploadBlock::Rejected;
    status.blockReason = QStringLiteral("The service refused the station ID or password: 401");
    status.waiting = 3;
    status.superseded = 4;
    status.dropped = 5;
    return status;
}

class StatusReportTest : public UploadDatabaseTest { };

} // namespace

TEST_F(StatusReportTest, TextAndJsonCarryEveryPartOfTheStatus)
{
    UploadStatus idle;
    idle.target = UploadTarget::WeatherUnderground;
    const std::vector<UploadStatus> statuses{idle, Failing()};

    const QStringList lines = UploadStatusText(statuses).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Weather Underground: 0 waiting, last success never"));
    for (const char* part : {"Weathercloud: 3 waiting", "(HTTP 500)", "2 failures in a row",
                             "stopped until the settings are saved: The service refused", "4 superseded",
                             "5 dropped (older than 30 days)"})
        EXPECT_TRUE(lines[1].contains(QLatin1String(part))) << part << " in " << lines[1].toStdString();

    const QJsonArray services
        = QJsonDocument::fromJson(UploadStatusJson(statuses)).object()[QStringLiteral("services")].toArray();
    ASSERT_EQ(services.size(), 2);
    EXPECT_TRUE(services[0].toObject()[QStringLiteral("lastSuccess")].isNull());
    const QJsonObject cloud = services[1].toObject();
    EXPECT_EQ(cloud[QStringLiteral("service")].toString(), QStringLiteral("weathercloud"));
    EXPECT_EQ(cloud[QStringLiteral("lastSuccess")].toString(), QStringLiteral("2024-06-01T12:00:00Z"));
    EXPECT_EQ(cloud[QStringLiteral("lastFailure")].toString(), QStringLiteral("2024-06-01T12:10:00Z"));
    EXPECT_EQ(cloud[QStringLiteral("block")].toString(), QStringLiteral("rejected"));
    EXPECT_EQ(cloud[QStringLiteral("waiting")].toInt(), 3);
    EXPECT_EQ(cloud[QStringLiteral("superseded")].toInt(), 4);
    EXPECT_EQ(cloud[QStringLiteral("dropped")].toInt(), 5);
}

TEST_F(StatusReportTest, ReadsEveryServiceAndNeverCreatesADatabase)
{
    QString error;
    EXPECT_FALSE(ReadUploadStatuses(DatabasePath(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(DatabasePath()));

    Queue(UploadTarget::CustomServer, ObservationsEveryMinute(2));
    const std::optional<std::vector<UploadStatus>> statuses = ReadUploadStatuses(DatabasePath(), &error);
    ASSERT_TRUE(statuses);
    ASSERT_EQ(statuses->size(), AllUploadTargets().size());
    EXPECT_EQ((*statuses)[1].target, UploadTarget::CustomServer);
    EXPECT_EQ((*statuses)[1].waiting, 2);
}

// A file of the schema before the backlog counts, only read (never upgraded):
// its statuses read, with nothing counted as too old.
TEST_F(StatusReportTest, AFileWithoutTheBacklogCountsIsReadAsIs)
{
    Queue(UploadTarget::CustomServer, ObservationsEveryMinute(2));
    {
        SqliteConnection connection(DatabasePath());
        connection.Execute("ALTER TABLE UploadStatus DROP COLUMN TooOldHours");
        connection.Execute("ALTER TABLE UploadStatus DROP COLUMN TooOld");
        connection.Execute("PRAGMA user_version = 5");
    }
    QString error;
    const std::optional<std::vector<UploadStatus>> statuses = ReadUploadStatuses(DatabasePath(), &error);
    ASSERT_TRUE(statuses) << error.toStdString();
    EXPECT_EQ((*statuses)[1].waiting, 2);
    EXPECT_EQ((*statuses)[1].tooOld, 0);
}
