#include "ConsoleFixture.h"

#include "widgets/UiThreadCall.h"
#include "app/ViewMessageRelay.h"
#include "link/ConsoleJobs.h"

#include <QCoreApplication>

#include <future>

namespace {

class Shutdown : public ConsoleFixture {};

TEST_F(Shutdown, AWorkerWaitingForTheWindowIsReleasedAndJoined)
{
    UiThreadCall uiThread;
    ViewMessageRelay relay(uiThread);
    std::promise<void> reported;
    QObject::connect(&relay, &ViewMessageRelay::deviceConnected, [&] { reported.set_value(); });
    PollingWorker worker(*m_link, *m_steps, relay, PollingOptions{kTick, kBusyPoll});
    worker.Start();

    // The window handles the first message; then it stops answering (it is closing).
    auto first = reported.get_future();
    while (first.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        QCoreApplication::processEvents();
    uiThread.Close();
    worker.Stop(); // returns: nothing waits for the window any more
    SUCCEED();
}

TEST_F(Shutdown, AJobWaitingForTheConsoleEndsWithoutABox)
{
    ASSERT_TRUE(m_link->Connection().TryTakeConsoleBusy()); // the console stays busy
    int liveReads = 0;
    ConsoleJobs jobs({*m_link, m_document.StationDataShared(), m_boxes, m_view, [&] { ++liveReads; }, QStringLiteral("Success"),
                      QStringLiteral("Failure"), kBusyPoll});
    jobs.StartJob(JobKind::WriteSettings, StationData());
    jobs.Stop();
    jobs.StartJob(JobKind::WriteAlarms, StationData()); // after the stop: not started
    jobs.WaitForAll();
    m_link->Connection().ReleaseConsoleBusy();

    EXPECT_TRUE(m_boxes.Shown().isEmpty());
    EXPECT_EQ(liveReads, 0);
    EXPECT_EQ(m_console.ExchangeCount(0x03), 0);
}

} // namespace
