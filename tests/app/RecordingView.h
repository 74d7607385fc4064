#pragma once

#include "link/ViewMessages.h"
#include "station/HistoryDownloadState.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

// Sees every view message of the link's threads, in order, and lets a test
// wait for the one it expects.
class RecordingView : public ViewMessages {
public:
    enum class Kind { Connected, NoConsole, Progress, Reset, MemoryCleared, Counters, DownloadFailed, Repaint };

    struct Event {
        Kind kind;
        QString name{};
        int pollCount = 0;
        int pollFailCount = 0;
        int pollTick = 0;
        HistoryDownloadState download{};
    };

    void DeviceConnected(const QString& name) override { Add({Kind::Connected, name}); }
    void NoConsoleChosen() override { Add({Kind::NoConsole}); }
    void DownloadProgress(const HistoryDownloadState& state) override
    {
        Event event{Kind::Progress};
        event.download = state;
        Add(event);
    }
    void ResetDatabase() override { Add({Kind::Reset}); }
    void MemoryCleared() override { Add({Kind::MemoryCleared}); }
    void PollCounters(int pollCount, int pollFailCount, int pollTick) override
    {
        Add({Kind::Counters, {}, pollCount, pollFailCount, pollTick});
    }
    void DownloadFailed() override { Add({Kind::DownloadFailed}); }
    void Repaint() override { Add({Kind::Repaint}); }

    std::vector<Event> Events() const
    {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

    // Waits until the events so far satisfy done; false only if that never
    // happens (the generous limit only keeps a broken program from hanging the tests).
    bool WaitUntil(const std::function<bool(const std::vector<Event>&)>& done) const
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return done(m_events); });
    }

    std::vector<Event> Counters() const
    {
        std::vector<Event> counters;
        for (const Event& event : Events())
            if (event.kind == Kind::Counters)
                counters.push_back(event);
        return counters;
    }

private:
    void Add(const Event& event)
    {
        {
            std::lock_guard lock(m_mutex);
            m_events.push_back(event);
        }
        m_changed.notify_all();
    }

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<Event> m_events;
};
