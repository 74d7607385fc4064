#pragma once

#include <csignal>
#include <stop_token>
#include <thread>

// While it exists, SIGINT (Ctrl+C) and SIGTERM do not kill the process but
// request a stop of its token, so that a long-running command finishes the
// exchange under way and ends cleanly. The signal handler only writes a byte
// to a pipe; a thread of its own turns it into the stop request, which is not
// safe to make from a handler. Only one may exist at a time; the earlier
// handlers come back when it goes.
class TerminationStop {
public:
    TerminationStop();
    ~TerminationStop();
    TerminationStop(const TerminationStop&) = delete;
    TerminationStop& operator=(const TerminationStop&) = delete;

    std::stop_token Token() const { return m_stop.get_token(); }

private:
    void WaitForSignal();

    std::stop_source m_stop;
    int m_pipe[2] = {-1, -1};
    struct sigaction m_previousInterrupt { };
    struct sigaction m_previousTerminate { };
    std::jthread m_waiter;
};
