#pragma once

#include <QObject>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// Runs work on the user-interface thread for another thread and lets that
// thread wait until it is done, the way a synchronous window message does.
// Close() releases every waiting thread at once and refuses later calls, so a
// worker that is being stopped never waits for a window that is going away.
//
// Construct it on the user-interface thread; close it before joining the
// threads that call it, and destroy it after they have ended.
class UiThreadCall {
public:
    UiThreadCall();
    ~UiThreadCall();
    UiThreadCall(const UiThreadCall&) = delete;
    UiThreadCall& operator=(const UiThreadCall&) = delete;

    // True when the work ran to its end. On the user-interface thread it runs
    // at once; from another thread the caller waits for it.
    bool Run(std::function<void()> work);

    // Run for work with a result; nothing when it did not run to its end.
    template <typename Work>
    auto RunForResult(Work work) -> std::optional<decltype(work())>
    {
        // The result lives on the heap: a caller released by Close() must not
        // leave work that is still running with a dangling destination.
        auto result = std::make_shared<std::optional<decltype(work())>>();
        if (!Run([result, work = std::move(work)]() mutable { *result = work(); }))
            return std::nullopt;
        return *result;
    }

    // Queues work for the user-interface thread and returns at once; work
    // posted after Close() is dropped, and so is work still queued then.
    void Post(std::function<void()> work);

    void Close();
    bool IsClosed() const;

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool closed = false;
    };

    std::shared_ptr<Gate> m_gate = std::make_shared<Gate>();
    QObject m_context; // lives on the user-interface thread; posted work runs there
};
