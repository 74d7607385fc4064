#include "CommandRun.h"

#include "station/OleDate.h"
#include "store/DatabaseNames.h"
#include "store/DatabaseSchema.h"
#include "store/SetAsideRecords.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "tools/cli/CliCommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

double At(int hour, int minute)
{
    return *OleDate::FromParts(2024, 5, 6, hour, minute);
}

WeatherRecord Reading(double time, float outTemp)
{
    WeatherRecord record;
    record.Time = time;
    record.OutTemp = outTemp;
    record.UtcOffset = 120;
    record.Rain = 1.0F;
    return record;
}

class SetAsideCommand : public testing::Test {
protected:
    static CommandRun Run(const QStringList& arguments) { return RunCommand(&RunSetAside, arguments); }

    QString DatabasePath() const { return dataDir.filePath(QString::fromLatin1(DatabaseNames::kDatabaseFileName)); }

    // Records at 10:00 and 10:05 with 12 °C and no rain; another console's
    // 10:00 and 10:05 with 20 °C and 1 mm each set aside.
    void SetUp() override
    {
        SqliteConnection database(DatabasePath());
        DatabaseSchema::Prepare(database);
        SqliteStatement insert(database, "INSERT INTO Records (Time, OutTemp, UtcOffset) VALUES (?1, 12, 120)");
        for (const double time : {At(10, 0), At(10, 5)}) {
            insert.Reset();
            insert.Bind(1, time);
            insert.Step();
        }
        for (const double time : {At(10, 0), At(10, 5)})
            SetAsideRecords::Add(database, Reading(time, 20.0F), At(12, 0),
                                 SetAsideRecords::SetAsideReason::OtherReadingsAtStoredTime);
    }

    double Number(const std::string& sql) const
    {
        SqliteConnection database(DatabasePath());
        SqliteStatement query(database, sql);
        query.Step();
        return query.Double(0);
    }

    QTemporaryDir dataDir;
};

} // namespace

TEST_F(SetAsideCommand, ListsTheRecordsSetAsideAsTextOrJson)
{
    const CommandRun text = Run({"--data-dir", dataDir.path()});
    ASSERT_EQ(text.exitCode, kExitOk) << text.err.toStdString();
    const QStringList lines = text.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("2024-05-06 10:00:00 (UTC+120 min)"))) << lines[0].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("2 records set aside"));

    const CommandRun json = Run({"--data-dir", dataDir.path(), "--json"});
    ASSERT_EQ(json.exitCode, kExitOk) << json.err.toStdString();
    const QJsonArray entries = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1].toObject()[QStringLiteral("Time")].toString(), QStringLiteral("2024-05-06 10:05:00"));
    EXPECT_EQ(entries[1].toObject()[QStringLiteral("OutTemp")].toDouble(), 20.0);
}

TEST_F(SetAsideCommand, RestoreReplacesTheStoredRecordsOfTheSpanOnly)
{
    const CommandRun restore = Run({"--data-dir", dataDir.path(), "--restore", "2024-05-06 10:00 to 2024-05-06 10:00"});
    ASSERT_EQ(restore.exitCode, kExitOk) << restore.err.toStdString();
    EXPECT_EQ(restore.out, QStringLiteral("1 records restored into the history\n"));

    EXPECT_EQ(Number("SELECT count(*) FROM Records"), 2);
    EXPECT_EQ(Number("SELECT OutTemp FROM Records ORDER BY Time LIMIT 1"), 20.0);
    EXPECT_EQ(Number("SELECT OutTemp FROM Records ORDER BY Time DESC LIMIT 1"), 12.0);
    EXPECT_EQ(Number("SELECT count(*) FROM SetAsideRecords"), 1);
    // The day's rain of the later stored row counts the restored millimetre.
    EXPECT_EQ(Number("SELECT RainDay FROM Records ORDER BY Time DESC LIMIT 1"), 1.0);
    EXPECT_EQ(Number("SELECT sum(Rain) FROM RainDays"), 1.0);
}

TEST_F(SetAsideCommand, ABadSpanIsAUsageError)
{
    for (const char* span :
         {"yesterday", "2024-05-06 10:05 to 2024-05-06 10:00", "2024-13-06 10:00 to 2024-05-06 10:00"})
        EXPECT_EQ(Run({"--data-dir", dataDir.path(), "--restore", span}).exitCode, kExitUsage) << span;
    EXPECT_EQ(Number("SELECT count(*) FROM SetAsideRecords"), 2);
}
