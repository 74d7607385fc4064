#include "ConsoleFixture.h"

#include "widgets/UiThreadCall.h"
#include "app/ViewMessageRelay.h"
#include "link/ConsoleJobs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>

namespace {

using namespace std::chrono_literals;

// Far above what a shutdown takes, even in a sanitizer build on a busy machine.
constexpr auto kShutdownLimit = 10s;

// Runs the shutdown on a thread of its own and waits for it at most the limit.
// A shutdown that hangs cannot be joined: the failure is reported and the test
// program ends, rather than hanging until the test runner's timeout.
void ExpectEndsInTime(const std::function<void()>& shutdown)
{
    auto ended = std::async(std::launch::async, shutdown);
    if (ended.wait_for(kShutdownLimit) == std::future_status::ready)
        return;
    ADD_FAILURE() << "shutdown still running after " << kShutdownLimit.count() << " s";
    std::_Exit(EXIT_FAILURE);
}

// Lets the user-interface thread handle posted work until the future is ready.
bool ServeUntilReady(std::future<void>& future)
{
    const QDeadlineTimer giveUp(30s);
    while (future.wait_for(1ms) != std::future_status::ready) {
        if (giveUp.hasExpired())
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}

class Shutdown : public ConsoleFixture { };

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
    const bool handled = ServeUntilReady(first);
    uiThread.Close();
    ASSERT_TRUE(handled);
    ExpectEndsInTime([&worker] { worker.Stop(); }); // nothing waits for the window any more
}

TEST_F(Shutdown, AJobWaitingForTheConsoleEndsWithoutABox)
{
    ASSERT_TRUE(m_link->Connection().TryTakeConsoleBusy()); // the console stays busy
    int liveReads = 0;
    ConsoleJobs jobs({*m_link, m_document.StationDataShared(), m_boxes, m_view, [&] { ++liveReads; },
                      QStringLiteral("Success"), QStringLiteral("Failure"), kBusyPoll});
    jobs.StartJob(JobKind::WriteSettings, StationData());
    ExpectEndsInTime([&jobs] { jobs.Stop(); });
    jobs.StartJob(JobKind::WriteAlarms, StationData()); // after the stop: not started
    jobs.WaitForAll();
    m_link->Connection().ReleaseConsoleBusy();

    EXPECT_TRUE(m_boxes.Take().isEmpty());
    EXPECT_EQ(liveReads, 0);
    EXPECT_EQ(m_console.ExchangeCount(0x03), 0);
}

} // namespace
