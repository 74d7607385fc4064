#pragma once

#include <QDateTime>

#include <chrono>

// When an uploader may send next: not before `spacing` after its last
// success, and after failures not before a wait that doubles with each
// failure in a row (firstRetry, 2 × firstRetry, ... at most lastRetry).
class SendSchedule {
public:
    SendSchedule(std::chrono::milliseconds spacing, std::chrono::milliseconds firstRetry,
                 std::chrono::milliseconds lastRetry, QDateTime lastSuccess = {});

    void Succeeded(const QDateTime& at);
    void Failed(const QDateTime& at);

    // Invalid when nothing holds the next request back.
    QDateTime NextAttempt() const;
    // How long to wait from `now` (0 when the time has come).
    std::chrono::milliseconds WaitFrom(const QDateTime& now) const;
    // The wait the failures in a row so far impose after the last of them.
    std::chrono::milliseconds RetryWait() const;

private:
    std::chrono::milliseconds m_spacing;
    std::chrono::milliseconds m_firstRetry;
    std::chrono::milliseconds m_lastRetry;
    QDateTime m_lastSuccess;
    QDateTime m_lastFailure;
    int m_failuresInARow = 0;
};
