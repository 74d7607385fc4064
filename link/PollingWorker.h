#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <stop_token>
#include <thread>

class PollingSteps;
class StationLink;
class ViewMessages;

struct PollingOptions {
    std::chrono::milliseconds tick{1000};
    // How often a thread waiting for the console looks again.
    std::chrono::milliseconds busyPoll{500};
};

// The thread that keeps the console read: once a tick it connects to the
// chosen console, reads the live values every 30 ticks, downloads the history
// after the second live read of each cycle, clears the database when asked,
// and has the dashboard repainted. After failed downloads the next ones wait
// a growing number of cycles (1, 2, 4 ... up to kLongestDownloadWait) while
// the live reads go on; the first download that succeeds ends the wait. A
// console chosen while none was is connected at once, and a tick that
// connected is followed by the next one without a pause, so that a console
// answering at once shows its live values within moments of the start.
class PollingWorker {
public:
    static constexpr int kLiveReadPeriod = 30;
    static constexpr int kDownloadAfter = 60;
    // Cycles without a download after failures in a row; about a quarter of an hour.
    static constexpr int kLongestDownloadWait = 16;

    PollingWorker(StationLink& link, PollingSteps& steps, ViewMessages& view, PollingOptions options = {});
    ~PollingWorker();
    PollingWorker(const PollingWorker&) = delete;
    PollingWorker& operator=(const PollingWorker&) = delete;

    // Starts the thread once; later calls do nothing.
    void Start();
    // Ends the thread and waits for it. Call ViewMessages' shutdown first
    // when the worker may be waiting for the window.
    void Stop();
    void RequestStop();

    // What a job asks after writing to the console: the next tick reads live values.
    void RequestLiveRead() { m_liveReadRequested = true; }
    // The user confirmed clearing the database: done after the current tick.
    void RequestDatabaseReset() { m_databaseResetPending = true; }

    int PollCount() const { return m_pollCount; }
    int PollFailCount() const { return m_pollFailCount; }
    int PollTick() const { return m_pollTick; }

private:
    enum class TickEnd {
        Sleep,          // then the next tick
        SleepAndFinish, // then the end of the tick, the next tick
        AwaitConsole,   // the end of the tick once a console is chosen, or after a tick's time
        Connected,      // the end of the tick at once, and the next tick
    };

    void Run(const std::stop_token& stop);
    TickEnd Tick(const std::stop_token& stop);
    bool LiveRead(const std::stop_token& stop);
    bool Download(const std::stop_token& stop);
    bool WaitAfter(TickEnd end, const std::stop_token& stop);
    // At the download slot: whether this cycle downloads, after earlier failures.
    bool DownloadDue();
    void DownloadEnded(bool downloaded);
    void FinishTick();

    StationLink& m_link;
    PollingSteps& m_steps;
    ViewMessages& m_view;
    const PollingOptions m_options;

    std::atomic<int> m_pollTick{kLiveReadPeriod};
    std::atomic<int> m_pollCount{0};
    std::atomic<int> m_pollFailCount{0};
    std::atomic<bool> m_liveReadRequested{false};
    std::atomic<bool> m_databaseResetPending{false};
    bool m_lastLiveOk = true; // the worker thread's own
    int m_downloadWait = 0;   // cycles the next download waits after the last failure (worker thread)
    int m_cyclesToWait = 0;   // of those, still to go

    std::mutex m_threadMutex;
    bool m_stopped = false;
    std::jthread m_thread;
};
