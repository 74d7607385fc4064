#include "ScriptedBoxes.h"
#include "support/SimulatedConsole.h"
#include "support/StoreTestSupport.h"

#include "store/CBrelvaneDoc.h"
#include "tools/simulator/ConsoleSettings.h"

#include <QDir>
#include <QFile>

#include <chrono>

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

// A data folder of its own; fails on any message box not taken.
class DocumentTest : public ::testing::Test {
protected:
    QTemporaryDir m_folder;
    ScriptedBoxes m_boxes;
};

} // namespace

TEST_F(DocumentTest, ConstructionRestoresTheUnitsAndPositionOfTheLastRun)
{
    {
        CRecordStore store(m_boxes);
        ASSERT_EQ(store.Open(m_folder.filePath(QStringLiteral("Tallowfen.db"))), 0);
        DownloadParams params{{45000.25, OleDate::Status::Valid}, 777, 12, 30, 1, 2, 1, 3, 0};
        store.m_pParams = &params;
        ASSERT_EQ(store.SaveParam(), 0);
    }
    CBrelvaneDoc document(m_folder.path(), m_boxes);
    const StationData data = document.Snapshot();
    EXPECT_EQ(data.Params.m_nPage, 12);
    EXPECT_EQ(data.Params.m_nPage_Record, 30);
    EXPECT_EQ(data.Params.RainCounter, 777);
    EXPECT_EQ(data.Params.RecordTime.value, 45000.25);
    EXPECT_EQ(data.Params.InTempUnit, 1);
    EXPECT_EQ(data.Params.WindUnit, 3);
    EXPECT_NE(data.Store, nullptr);
    EXPECT_NE(data.Drive, nullptr);
}

TEST_F(DocumentTest, WithoutADatabaseTheUserIsToldAndTheDocumentStillWorks)
{
    QFile blocker(m_folder.filePath(QStringLiteral("data")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    CBrelvaneDoc document(m_folder.filePath(QStringLiteral("data")), m_boxes);
    // One box, naming the file and the cause.
    const QString path = QDir::toNativeSeparators(document.DatabasePath());
    EXPECT_THAT(m_boxes.TakeTexts(),
                ElementsAre(QStringLiteral("Cannot open the database %1: its folder is missing or may "
                                           "not be written.")
                                .arg(path)));

    SimulatedConsole simulator;
    ASSERT_TRUE(simulator.Start());
    EXPECT_TRUE(document.ReadStationSettings(simulator.Reader()));
    EXPECT_EQ(document.DownloadHistory(simulator.History(), 0ms), DownloadResult::Failed);
    EXPECT_THAT(m_boxes.TakeTexts(), ElementsAre(QStringLiteral("The database %1 is not open.").arg(path)));
}

TEST_F(DocumentTest, SettingsReadIntoTheStationDataAndTheBusyFlagEndsEitherWay)
{
    CBrelvaneDoc document(m_folder.path(), m_boxes);
    SimulatedConsole simulator;
    ASSERT_TRUE(simulator.Start());
    simulator.Console().WriteMemory(ConsoleSettings::kDisplayUnits, std::array<std::uint8_t, 1>{0x22});

    EXPECT_TRUE(document.ReadStationSettings(simulator.Reader()));
    StationData data = document.Snapshot();
    EXPECT_EQ(data.Params.InTempUnit, 1);
    EXPECT_EQ(data.Params.LightUnit, 2);
    EXPECT_EQ(data.SettingsReadBusy, 0);

    simulator.Console().WriteMemory(ConsoleSettings::kDisplayUnits, std::array<std::uint8_t, 1>{0x00});
    simulator.Console().InjectFault({.kind = Fault::Kind::Silence, .command = std::uint8_t{0x02}});
    EXPECT_FALSE(document.ReadStationSettings(simulator.Reader()));
    data = document.Snapshot();
    EXPECT_EQ(data.Params.InTempUnit, 1);
    EXPECT_EQ(data.SettingsReadBusy, 0);
}

TEST_F(DocumentTest, DownloadPublishesPositionAndProgressAndClearDataStartsOver)
{
    CBrelvaneDoc document(m_folder.path(), m_boxes);
    SimulatedConsole simulator;
    ASSERT_TRUE(simulator.Start());
    HistoryLayout layout;
    layout.newestPage = 2;
    layout.recordsInNewestPage = 5;
    layout.firstRecordTime = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
    simulator.Console().LayOutHistory(layout);

    int reports = 0;
    bool lastDownloading = true;
    QObject::connect(&document, &CBrelvaneDoc::HistoryProgress, [&](int, int, bool downloading) {
        ++reports;
        lastDownloading = downloading;
    });
    ASSERT_EQ(document.DownloadHistory(simulator.History(), 0ms), DownloadResult::Completed);
    StationData data = document.Snapshot();
    EXPECT_EQ(data.Params.m_nPage, 2);
    EXPECT_EQ(data.Params.m_nPage_Record, 5);
    EXPECT_EQ(data.Download.FetchedCount, 37);
    EXPECT_EQ(reports, 37 + 37 + 1); // each record read, each rain sum, the end
    EXPECT_FALSE(lastDownloading);
    EXPECT_EQ(QueryNumber(document.DatabasePath(), "SELECT count(*) FROM Records"), 37);

    EXPECT_TRUE(document.ClearDatabase());
    data = document.Snapshot();
    EXPECT_EQ(data.Params.m_nPage, 0);
    EXPECT_EQ(data.Params.m_nPage_Record, 0);
    EXPECT_EQ(QueryNumber(document.DatabasePath(), "SELECT count(*) FROM Records"), 0);
    ASSERT_EQ(document.DownloadHistory(simulator.History(), 0ms), DownloadResult::Completed);
    EXPECT_EQ(QueryNumber(document.DatabasePath(), "SELECT count(*) FROM Records"), 37);
}
