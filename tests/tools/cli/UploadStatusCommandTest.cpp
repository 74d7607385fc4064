#include "CommandRun.h"

#include "store/DatabaseNames.h"
#include "tools/cli/CliCommand.h"
#include "upload/UploadTargets.h"
#include "store/UploadStore.h"
#include "upload/UploadStatusStore.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class UploadStatusCommand : public testing::Test {
protected:
    static CommandRun Run(const QStringList& arguments) { return RunCommand(&RunUploadStatus, arguments); }

    // A history database whose Weathercloud upload last failed.
    void WriteFailedUpload()
    {
        const auto connection
            = UploadStore::Open(dataDir.filePath(QString::fromLatin1(DatabaseNames::kDatabaseFileName)));
        UploadStatusStore(*connection)
            .RecordFailure(UploadTarget::Weathercloud, 1717243800, QStringLiteral("HTTP 500"));
    }

    QTemporaryDir dataDir;
};

} // namespace

TEST_F(UploadStatusCommand, PrintsOneLinePerServiceOrJson)
{
    WriteFailedUpload();

    const CommandRun text = Run({"--data-dir", dataDir.path()});
    ASSERT_EQ(text.exitCode, kExitOk) << text.err.toStdString();
    const QStringList lines = text.out.split(u'\n', Qt::SkipEmptyParts);
    // One per registered service.
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(AllUploadTargets().size()));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Weathercloud: 0 waiting"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("(HTTP 500)"))) << lines[2].toStdString();

    const CommandRun json = Run({"--data-dir", dataDir.path(), "--json"});
    ASSERT_EQ(json.exitCode, kExitOk) << json.err.toStdString();
    const QJsonArray services
        = QJsonDocument::fromJson(json.out.toUtf8()).object()[QStringLiteral("services")].toArray();
    ASSERT_EQ(services.size(), static_cast<qsizetype>(AllUploadTargets().size()));
    EXPECT_EQ(services[2].toObject()[QStringLiteral("lastFailure")].toString(), QStringLiteral("2024-06-01T12:10:00Z"));
}

TEST_F(UploadStatusCommand, FailsWithoutADatabaseAndOnBadUsage)
{
    const CommandRun missing = Run({"--data-dir", dataDir.path()});
    EXPECT_EQ(missing.exitCode, kExitFailure);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("No history database"))) << missing.err.toStdString();
    EXPECT_FALSE(QDir(dataDir.path()).exists(QString::fromLatin1(DatabaseNames::kDatabaseFileName)));

    EXPECT_EQ(Run({}).exitCode, kExitUsage);
    EXPECT_EQ(Run({"--data-dir", dataDir.path(), "--verbose"}).exitCode, kExitUsage);
}
