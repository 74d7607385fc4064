#include "support/DownloadChildLayout.h"
#include "support/SimulatedConsole.h"
#include "support/StoreTestSupport.h"

#include "station/StationData.h"
#include "store/HistoryDownloader.h"

#include <QProcess>

#include <chrono>

using namespace std::chrono_literals;

// A download killed while it stores leaves the database as it was before it;
// the next download then stores every record once.
TEST_F(StoreTest, AKilledDownloadLeavesNoneOfItsRecordsAndTheNextStoresEachOnce)
{
    m_store.Close();
    QProcess child;
    child.start(QStringLiteral(SKYRILL_DOWNLOAD_CHILD), {DatabasePath()});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    while (!said.contains("storing") && child.waitForReadyRead(120'000))
        said += child.readAllStandardOutput();
    ASSERT_TRUE(said.contains("storing")) << child.readAllStandardError().toStdString();
    child.kill();
    ASSERT_TRUE(child.waitForFinished());

    ASSERT_EQ(m_store.Open(DatabasePath()), 0);
    EXPECT_EQ(m_store.CountRange(-1e6, 1e6), 0);
    bool positionStored = true;
    ASSERT_EQ(m_store.LoadParam(CRecordStore::kParamAll, &positionStored), 0);
    EXPECT_FALSE(positionStored);

    SimulatedConsole simulator;
    ASSERT_TRUE(simulator.Start());
    simulator.Console().LayOutHistory(DownloadChildLayout());
    StationData block;
    block.Store = &m_store;
    ASSERT_EQ(HistoryDownloader(simulator.History(), {QString(), 0ms}).DownloadHistory(block),
              DownloadResult::Completed);
    EXPECT_EQ(m_store.CountRange(-1e6, 1e6), 20 * 32);
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT count(DISTINCT Page * 100 + PageNo) FROM Records"), 20 * 32);
    EXPECT_EQ(QueryNumber(DatabasePath(), "SELECT m_nPage * 100 + m_nPage_Record FROM Param"), 20 * 100 + 32);
}
