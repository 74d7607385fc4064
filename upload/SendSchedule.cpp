#include "upload/SendSchedule.h"

#include <algorithm>

SendSchedule::SendSchedule(std::chrono::milliseconds spacing, std::chrono::milliseconds firstRetry,
                           std::chrono::milliseconds lastRetry, QDateTime lastSuccess)
    : m_spacing(spacing)
    , m_firstRetry(firstRetry)
    , m_lastRetry(lastRetry)
    , m_lastSuccess(std::move(lastSuccess))
{
}

void SendSchedule::Succeeded(const QDateTime& at)
{
    m_lastSuccess = at;
    m_failuresInARow = 0;
}

void SendSchedule::Failed(const QDateTime& at)
{
    m_lastFailure = at;
    ++m_failuresInARow;
}

std::chrono::milliseconds SendSchedule::RetryWait() const
{
    if (m_failuresInARow == 0)
        return std::chrono::milliseconds(0);
    std::chrono::milliseconds wait = m_firstRetry;
    for (int failure = 1; failure < m_failuresInARow && wait < m_lastRetry; ++failure)
        wait *= 2;
    return std::min(wait, m_lastRetry);
}

QDateTime SendSchedule::NextAttempt() const
{
    QDateTime next;
    if (m_lastSuccess.isValid())
        next = m_lastSuccess.addMSecs(m_spacing.count());
    if (m_failuresInARow > 0) {
        const QDateTime retry = m_lastFailure.addMSecs(RetryWait().count());
        if (!next.isValid() || retry > next)
            next = retry;
    }
    return next;
}

std::chrono::milliseconds SendSchedule::WaitFrom(const QDateTime& now) const
{
    const QDateTime next = NextAttempt();
    if (!next.isValid() || next <= now)
        return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(now.msecsTo(next));
}
