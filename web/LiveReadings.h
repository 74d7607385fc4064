#pragma once

#include "store/ReadingSink.h"
#include "web/LiveSnapshot.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>

// How the live reads reach the web server: the polling worker's thread
// only copies the block into the one slot and, when no notice is pending
// yet, tells the server, which reads the newest block on its own thread.
// Reads that come faster than the server takes them overwrite each other:
// only the newest matters to a page.
class LiveReadings : public ReadingSink {
public:
    void OnLiveRead(const StationData& station, const QDateTime& readAtUtc) override;

    // Called on the worker's thread after a read while none is pending; it
    // must only post. Empty to stop the notices (before the server goes).
    void SetListener(std::function<void()> listener);

    // The newest read, marking it taken so that the next read notifies again.
    std::optional<LiveSnapshot> Take();
    // The newest read, without marking it.
    std::optional<LiveSnapshot> Latest() const;

private:
    mutable std::mutex m_mutex;
    std::optional<LiveSnapshot> m_latest;
    std::function<void()> m_listener;
    std::atomic<bool> m_pending{false};
};
