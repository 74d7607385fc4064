#include "InterfaceStallMeter.h"

#include <QMetaObject>

#include <algorithm>
#include <ctime>

namespace {

// Between two questions: a stall is measured to within this.
constexpr std::chrono::microseconds kProbePause{500};

// Processor time of the calling thread.
double ThreadWorkMs()
{
    timespec spent{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
    return static_cast<double>(spent.tv_sec) * 1e3 + static_cast<double>(spent.tv_nsec) / 1e6;
}

} // namespace

InterfaceStallMeter::InterfaceStallMeter()
    : m_workAtLastAnswerMs(ThreadWorkMs())
    , m_prober([this](const std::stop_token& stop) { Probe(stop); })
{
}

InterfaceStallMeter::~InterfaceStallMeter()
{
    // Stopped before the object goes: a question still queued is dropped with it.
    m_prober.request_stop();
    m_prober.join();
}

void InterfaceStallMeter::Reset()
{
    m_longestMs = 0.0;
    m_longestWorkMs = 0.0;
}

void InterfaceStallMeter::Probe(const std::stop_token& stop)
{
    while (!stop.stop_requested()) {
        // One question at a time: a stall leaves no queue of questions behind.
        if (m_answered.exchange(false)) {
            const auto asked = Clock::now();
            QMetaObject::invokeMethod(
                this, [this, asked] { Answer(asked); }, Qt::QueuedConnection);
        }
        std::this_thread::sleep_for(kProbePause);
    }
}

void InterfaceStallMeter::Answer(Clock::time_point asked)
{
    // The question was asked just after the previous answer: the work since
    // then is the work of this stall.
    const double work = ThreadWorkMs();
    m_longestWorkMs = std::max(m_longestWorkMs, work - m_workAtLastAnswerMs);
    m_workAtLastAnswerMs = work;
    m_longestMs = std::max(m_longestMs, std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
    m_answered = true;
}
