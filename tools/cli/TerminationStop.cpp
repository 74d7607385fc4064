#include "tools/cli/TerminationStop.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr char kSignalled = 's';
constexpr char kDone = 'q';

// Set by one thread, read by the handler on whichever thread takes the signal.
std::atomic<int> s_noticeFd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler may only use a lock-free atomic");

void OnTerminationSignal(int)
{
    const int savedErrno = errno;
    [[maybe_unused]] const auto written = write(s_noticeFd.load(std::memory_order_acquire), &kSignalled, 1);
    errno = savedErrno;
}

} // namespace

TerminationStop::TerminationStop()
{
    if (pipe2(m_pipe, O_CLOEXEC) != 0)
        return; // no pipe: the signals keep their usual effect
    s_noticeFd.store(m_pipe[1], std::memory_order_release);
    m_waiter = std::jthread([this] { WaitForSignal(); });
    struct sigaction action { };
    action.sa_handler = &OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &m_previousInterrupt);
    sigaction(SIGTERM, &action, &m_previousTerminate);
}

TerminationStop::~TerminationStop()
{
    if (m_pipe[0] < 0)
        return;
    sigaction(SIGINT, &m_previousInterrupt, nullptr);
    sigaction(SIGTERM, &m_previousTerminate, nullptr);
    [[maybe_unused]] const auto written = write(m_pipe[1], &kDone, 1);
    m_waiter.join();
    s_noticeFd.store(-1, std::memory_order_release);
    close(m_pipe[0]);
    close(m_pipe[1]);
}

void TerminationStop::WaitForSignal()
{
    char notice = kDone;
    while (read(m_pipe[0], &notice, 1) < 0 && errno == EINTR) {
    }
    if (notice == kSignalled)
        m_stop.request_stop();
}
