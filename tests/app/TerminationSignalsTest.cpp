#include "service/TerminationSignals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <csignal>

namespace {

#ifdef Q_OS_UNIX
TEST(TerminationSignals, ASignalFromTheSystemBecomesANoticeOnTheEventLoop)
{
    int notices = 0;
    {
        TerminationSignals termination;
        QObject::connect(&termination, &TerminationSignals::terminationRequested, [&notices] { ++notices; });
        ASSERT_EQ(std::raise(SIGTERM), 0); // handled: the test goes on
        ASSERT_EQ(std::raise(SIGHUP), 0);
        QElapsedTimer timer;
        timer.start();
        while (notices == 0 && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_GE(notices, 1);
    }
    struct sigaction current { };
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &current), 0);
    EXPECT_EQ(current.sa_handler, SIG_DFL); // the earlier handler is back
}
#endif

} // namespace
