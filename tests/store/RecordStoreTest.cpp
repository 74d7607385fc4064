#include "support/StoreTestSupport.h"

#include "store/DatabaseSchema.h"
#include "store/RecordFields.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"

#include <QDir>
#include <QFile>

#include <latch>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

std::set<std::pair<std::string, std::string>> TableColumns(const QString& path, const std::string& table)
{
    SqliteConnection connection(path);
    SqliteStatement info(connection, "PRAGMA table_info(\"" + table + "\")");
    std::set<std::pair<std::string, std::string>> columns;
    while (info.Step())
        columns.emplace(info.Value(1).toString().toStdString(), info.Value(2).toString().toStdString());
    return columns;
}

} // namespace

TEST_F(StoreTest, NewFileHoldsBothTablesWithEveryColumnInWalModeAtTheCurrentVersion)
{
    std::set<std::pair<std::string, std::string>> records;
    for (const auto& column : RecordFields::kAll)
        records.emplace(std::string(column.name), column.type == RecordFields::Type::Integer ? "INTEGER" : "REAL");
    EXPECT_EQ(TableColumns(DatabasePath(), "Records"), records);
    EXPECT_THAT(TableColumns(DatabasePath(), "Param"),
                ::testing::UnorderedElementsAre(std::pair<std::string, std::string>{"RecordTime", "REAL"},
                                                std::pair<std::string, std::string>{"RainCounter", "INTEGER"},
                                                std::pair<std::string, std::string>{"m_nPage", "INTEGER"},
                                                std::pair<std::string, std::string>{"m_nPage_Record", "INTEGER"},
                                                std::pair<std::string, std::string>{"InTempUnit", "INTEGER"},
                                                std::pair<std::string, std::string>{"LightUnit", "INTEGER"},
                                                std::pair<std::string, std::string>{"PressureUnit", "INTEGER"},
                                                std::pair<std::string, std::string>{"RainUnit", "INTEGER"},
                                                std::pair<std::string, std::string>{"WindUnit", "INTEGER"},
                                                std::pair<std::string, std::string>{"PositionTime", "REAL"}));

    SqliteConnection connection(DatabasePath());
    SqliteStatement journal(connection, "PRAGMA journal_mode");
    ASSERT_TRUE(journal.Step());
    EXPECT_EQ(journal.Value(0).toString(), QStringLiteral("wal"));
    SqliteStatement plan(connection, "EXPLAIN QUERY PLAN SELECT * FROM Records WHERE Time > 1 AND Time <= 2");
    ASSERT_TRUE(plan.Step());
    EXPECT_THAT(plan.Value(3).toString().toStdString(), HasSubstr("USING INDEX"));
    EXPECT_EQ(QueryNumber(DatabasePath(), "PRAGMA user_version"), DatabaseSchema::kCurrentVersion);
}

// Two programs opening a file that does not exist yet at the same moment (the
// window's download and skyrill-cli): both get the file, in WAL mode.
TEST_F(StoreTest, TwoConnectionsMakingOneNewFileAtOnceBothOpenIt)
{
    std::vector<std::string> failures;
    std::mutex failuresLock;
    for (int attempt = 0; attempt < 100 && failures.empty(); ++attempt) {
        const QString path = m_folder.filePath(QStringLiteral("New%1.db").arg(attempt));
        std::latch start(2);
        const auto open = [&] {
            start.arrive_and_wait();
            try {
                SqliteConnection connection(path);
                DatabaseSchema::Prepare(connection);
            } catch (const DatabaseError& error) {
                const std::lock_guard lock(failuresLock);
                failures.push_back(error.Text().toStdString());
            }
        };
        std::thread first(open);
        std::thread second(open);
        first.join();
        second.join();
    }
    EXPECT_THAT(failures, IsEmpty());
}

TEST_F(StoreTest, ReopeningKeepsTheRows)
{
    Append(RecordAt(At(2024, 5, 1, 12)));
    m_store.Close();
    ASSERT_EQ(m_store.Open(DatabasePath()), 0);
    EXPECT_EQ(m_store.CountRange(0, At(2100, 1, 1)), 1);
}

TEST_F(StoreTest, FileWithTablesButNoVersionGetsItsRainDaysFromItsRows)
{
    m_store.Close();
    const QString path = m_folder.filePath(QStringLiteral("Older.db"));
    {
        SqliteConnection connection(path);
        connection.Execute(
            "CREATE TABLE Records (Time REAL, Settime REAL, Interval INTEGER, No INTEGER, Rcount INTEGER,"
            " Page INTEGER, PageNo INTEGER, InHumi INTEGER, OutHumi INTEGER, WindDirection INTEGER,"
            " InTemp REAL, OutTemp REAL, Wind REAL, Gust REAL, DewPoint REAL, WindChill REAL,"
            " RelPressure REAL, AbsPressure REAL, Rain REAL, RainDay REAL, RainWeek REAL, RainMonth REAL,"
            " RainYear REAL, RainTotals REAL, Light REAL, UV REAL)");
        SqliteStatement insert(connection, "INSERT INTO Records (Time, Rain) VALUES (?1, ?2)");
        for (const auto& [time, rain] : {std::pair{At(2024, 1, 1, 10), 1.5}, std::pair{At(2024, 1, 2, 10), 2.0}}) {
            insert.Bind(1, time);
            insert.Bind(2, rain);
            insert.Step();
            insert.Reset();
        }
    }
    ASSERT_EQ(m_store.Open(path), 0);
    const StoredRecordRef newest{2, At(2024, 1, 2, 10)};
    ASSERT_EQ(m_store.FillRainSums({&newest, 1}), 0);
    EXPECT_FLOAT_EQ(QueryNumber(path, "SELECT RainTotals FROM Records WHERE rowid = 2"), 3.5);
    EXPECT_FLOAT_EQ(QueryNumber(path, "SELECT RainDay FROM Records WHERE rowid = 2"), 2.0);
}

constexpr QFileDevice::Permissions kGroupOrOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup
    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

TEST_F(StoreTest, TheDatabaseAndItsWalFilesAreTheUsersAlone)
{
    Append(RecordAt(At(2024, 5, 1, 12)));
    for (const QString& file :
         {DatabasePath(), DatabasePath() + QStringLiteral("-wal"), DatabasePath() + QStringLiteral("-shm")}) {
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
        EXPECT_EQ(QFile::permissions(file) & kGroupOrOthers, QFileDevice::Permissions()) << file.toStdString();
    }

    // A database an earlier version left readable by others is narrowed when opened.
    m_store.Close();
    ASSERT_TRUE(QFile::setPermissions(DatabasePath(), QFile::permissions(DatabasePath()) | QFileDevice::ReadOther));
    ASSERT_EQ(m_store.Open(DatabasePath()), 0);
    EXPECT_EQ(QFile::permissions(DatabasePath()) & kGroupOrOthers, QFileDevice::Permissions());
}

struct BadFile {
    const char* name;
    void (*make)(const QString& folder, QString& path);
    const char* errorPart;
};

void PrintTo(const BadFile& file, std::ostream* out)
{
    *out << file.name;
}

class OpenFailureTest : public ::testing::TestWithParam<BadFile> { };

TEST_P(OpenFailureTest, ShowsTheEngineErrorOnceAndReturnsNegative)
{
    QTemporaryDir folder;
    QString path;
    GetParam().make(folder.path(), path);
    ScriptedBoxes boxes;
    CRecordStore store(boxes);
    EXPECT_LT(store.Open(path), 0);
    const QStringList shown = boxes.TakeTexts();
    ASSERT_THAT(shown, SizeIs(1));
    // One line naming the file and the cause.
    EXPECT_THAT(shown.front().toStdString(), HasSubstr(GetParam().errorPart));
    EXPECT_THAT(shown.front().toStdString(), HasSubstr(QDir::toNativeSeparators(path).toStdString()));
    EXPECT_FALSE(shown.front().contains(QLatin1Char('\n')));
    EXPECT_FALSE(store.IsOpen());

    // Every later operation reports the closed store and fails, without a crash.
    DownloadParams params;
    store.m_pParams = &params;
    EXPECT_EQ(store.LoadParam(CRecordStore::kParamAll), 1);
    EXPECT_EQ(store.SelectRainTotal(1.0), 1);
    const QString notOpen = QStringLiteral("The database %1 is not open.").arg(QDir::toNativeSeparators(path));
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre(notOpen, notOpen));
}

INSTANTIATE_TEST_SUITE_P(Files, OpenFailureTest,
                         ::testing::Values(BadFile{"CorruptFile",
                                                   [](const QString& folder, QString& path) {
                                                       path = folder + QStringLiteral("/Tallowfen.db");
                                                       QFile file(path);
                                                       ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                                       file.write(QByteArray(8192, 'x'));
                                                   },
                                                   "is not a database."},
                                           BadFile{"FolderIsARegularFile",
                                                   [](const QString& folder, QString& path) {
                                                       QFile file(folder + QStringLiteral("/data"));
                                                       ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                                       path = folder + QStringLiteral("/data/Tallowfen.db");
                                                   },
                                                   "its folder is missing or may not be written"},
                                           BadFile{"NewerVersion",
                                                   [](const QString& folder, QString& path) {
                                                       path = folder + QStringLiteral("/Tallowfen.db");
                                                       SqliteConnection(path).Execute("PRAGMA user_version = 99");
                                                   },
                                                   "was written by a newer version of this program (version 99)"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(StoreTest, LoadParamOnAnEmptyTableChangesNothing)
{
    m_params.RainCounter = 17;
    m_params.m_nPage = 4;
    m_params.LightUnit = 2;
    bool found = true;
    EXPECT_EQ(m_store.LoadParam(CRecordStore::kParamAll, &found), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(m_params.RainCounter, 17);
    EXPECT_EQ(m_params.m_nPage, 4);
    EXPECT_EQ(m_params.LightUnit, 2);
}

TEST_F(StoreTest, SaveParamThenLoadParamGivesBackEveryField)
{
    m_params = {{45321.5, OleDate::Status::Valid}, 1234, 17, 9, 1, 2, 1, 3, 2};
    ASSERT_EQ(m_store.SaveParam(), 0);
    ASSERT_EQ(m_store.SaveParam(), 0);
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT count(*) FROM Param"), 1);

    DownloadParams loaded;
    m_store.m_pParams = &loaded;
    bool found = false;
    ASSERT_EQ(m_store.LoadParam(CRecordStore::kParamAll, &found), 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(loaded.RecordTime.value, 45321.5);
    EXPECT_TRUE(loaded.RecordTime.isValid());
    EXPECT_EQ(loaded.RainCounter, 1234);
    EXPECT_EQ(loaded.m_nPage, 17);
    EXPECT_EQ(loaded.m_nPage_Record, 9);
    EXPECT_EQ(loaded.InTempUnit, 1);
    EXPECT_EQ(loaded.PressureUnit, 2);
    EXPECT_EQ(loaded.RainUnit, 1);
    EXPECT_EQ(loaded.WindUnit, 3);
    EXPECT_EQ(loaded.LightUnit, 2);
}

TEST_F(StoreTest, LoadParamReadsOnlyTheChosenGroupAndNullsAsZero)
{
    {
        SqliteConnection connection(DatabasePath());
        connection.Execute("INSERT INTO Param (RainCounter, m_nPage, LightUnit) VALUES (55, 3, 2)");
    }
    m_params = {{12.0, OleDate::Status::Invalid}, 1, 1, 1, 1, 1, 1, 1, 1};
    ASSERT_EQ(m_store.LoadParam(CRecordStore::kParamUnits), 0);
    EXPECT_EQ(m_params.RainCounter, 1);
    EXPECT_EQ(m_params.LightUnit, 2);
    EXPECT_EQ(m_params.InTempUnit, 0);

    ASSERT_EQ(m_store.LoadParam(CRecordStore::kParamPosition), 0);
    EXPECT_EQ(m_params.RecordTime.value, 0.0);
    EXPECT_TRUE(m_params.RecordTime.isValid());
    EXPECT_EQ(m_params.RainCounter, 55);
    EXPECT_EQ(m_params.m_nPage, 3);
    EXPECT_EQ(m_params.m_nPage_Record, 0);
}

TEST_F(StoreTest, SaveParamChangesTheFirstRowOnly)
{
    {
        SqliteConnection connection(DatabasePath());
        connection.Execute("INSERT INTO Param (m_nPage) VALUES (1); INSERT INTO Param (m_nPage) VALUES (2)");
    }
    m_params.m_nPage = 42;
    ASSERT_EQ(m_store.SaveParam(), 0);
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT m_nPage FROM Param ORDER BY rowid LIMIT 1"), 42);
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT m_nPage FROM Param ORDER BY rowid DESC LIMIT 1"), 2);
}

TEST_F(StoreTest, RecordRoundTripKeepsNoValueMarkersAsData)
{
    WeatherRecord row = RecordAt(At(2024, 3, 1, 8, 30));
    row.SetAllMissing();
    row.Interval = 300;
    row.No = 7;
    row.Rcount = 321;
    row.Page = 5;
    row.PageNo = 12;
    const double before = OleDate::Now();
    Append(row);

    EXPECT_GE(QueryNumber(DatabasePath(), "SELECT Settime FROM Records"), before - OleDate::kOneSecond);
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT Rcount FROM Records"), 321);
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT PageNo FROM Records"), 12);

    auto page = m_store.ReadRangePage(0, At(2100, 1, 1), std::nullopt, 10);
    ASSERT_TRUE(page);
    ASSERT_THAT(page->records, SizeIs(1));
    const WeatherRecord& back = page->records.front();
    EXPECT_EQ(back.Time, row.Time);
    EXPECT_EQ(back.Interval, 300);
    for (float value : {back.InTemp, back.OutTemp, back.RelPressure, back.AbsPressure, back.Wind, back.Gust,
                        back.DewPoint, back.WindChill, back.Light, back.UV, back.RainTotals})
        EXPECT_EQ(value, 65535.0F);
    EXPECT_EQ(back.InHumi, 65535);
    EXPECT_EQ(back.WindDirection, 65535);
}

TEST_F(StoreTest, EmptyColumnsOfARecordReadAsZero)
{
    {
        SqliteConnection connection(DatabasePath());
        connection.Execute("INSERT INTO Records (Time, OutTemp) VALUES (45000.5, 12.5)");
    }
    const auto page = m_store.ReadRangePage(0, At(2100, 1, 1), std::nullopt, 10);
    ASSERT_TRUE(page);
    ASSERT_THAT(page->records, SizeIs(1));
    const WeatherRecord& back = page->records.front();
    EXPECT_EQ(back.Time, 45000.5);
    EXPECT_EQ(back.OutTemp, 12.5F);
    EXPECT_EQ(back.InTemp, 0.0F);
    EXPECT_EQ(back.RainTotals, 0.0F);
    EXPECT_EQ(back.Interval, 0);
    EXPECT_EQ(back.WindDirection, 0);
}

TEST_F(StoreTest, APageOfChosenColumnsReadsOnlyThoseAndRefusesUnknownNames)
{
    {
        SqliteConnection connection(DatabasePath());
        connection.Execute("INSERT INTO Records (Time, OutTemp, InTemp, InHumi) VALUES (45000.5, 12.5, 21.0, 40)");
    }
    const auto page = m_store.ReadRangePage(0, At(2100, 1, 1), std::nullopt, 10, {QStringLiteral("OutTemp")});
    ASSERT_TRUE(page);
    ASSERT_THAT(page->records, SizeIs(1));
    EXPECT_EQ(page->records.front().Time, 45000.5);
    EXPECT_EQ(page->records.front().OutTemp, 12.5F);
    EXPECT_EQ(page->records.front().InTemp, WeatherRecord{}.InTemp);
    EXPECT_EQ(page->records.front().InHumi, WeatherRecord{}.InHumi);
    EXPECT_THAT(m_boxes.TakeTexts(), SizeIs(0));

    EXPECT_FALSE(m_store.ReadRangePage(0, At(2100, 1, 1), std::nullopt, 10, {QStringLiteral("Time\" FROM Param --")}));
    EXPECT_THAT(m_boxes.TakeTexts(), SizeIs(1));
}

TEST_F(StoreTest, AppendWithoutARecordFailsWithTwo)
{
    m_store.m_pRecord = nullptr;
    EXPECT_EQ(m_store.AppendRecord(), 2);
    EXPECT_THAT(m_boxes.TakeTexts(), SizeIs(1));
}
