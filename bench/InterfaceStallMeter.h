#pragma once

#include <QObject>

#include <atomic>
#include <chrono>
#include <thread>

// How long the interface thread keeps a user waiting: a thread of the meter
// asks the interface thread for an answer again and again, and the longest
// wait for one is the longest stall. It catches every kind of busy stretch
// (one long event, a backlog of short ones, work between events), as a click
// or a repaint would meet it. Beside the waiting time it keeps the processor
// time the interface thread spent meanwhile: on a machine shared with other
// work, the wait grows with the load, the processor time does not.
class InterfaceStallMeter : public QObject {
    Q_OBJECT

public:
    // Create on the interface thread; measures from now on.
    InterfaceStallMeter();
    ~InterfaceStallMeter() override;

    double LongestMs() const { return m_longestMs; }
    double LongestWorkMs() const { return m_longestWorkMs; }
    void Reset();

private:
    using Clock = std::chrono::steady_clock;

    void Probe(const std::stop_token& stop);
    void Answer(Clock::time_point asked);

    // Interface thread only.
    double m_longestMs = 0.0;
    double m_longestWorkMs = 0.0;
    double m_workAtLastAnswerMs = 0.0;

    std::atomic<bool> m_answered{true};
    std::jthread m_prober;
};
