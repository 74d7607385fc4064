#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

// Runs the event loop until the condition holds: work on other threads
// reports through queued calls. The limit only ends a hung test.
template <typename Condition>
bool WaitFor(Condition condition)
{
    constexpr qint64 kGiveUpMs = 60000;
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > kGiveUpMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
