#pragma once

#include <chrono>
#include <thread>

class StationLink;

// Drops a connection whose exchanges keep failing, once a second, so that
// discovery looks for the console again. Runs from construction until destruction,
// which stops and joins the thread.
class LinkWatchdog {
public:
    explicit LinkWatchdog(StationLink& link, std::chrono::milliseconds interval = std::chrono::seconds(1));
    LinkWatchdog(const LinkWatchdog&) = delete;
    LinkWatchdog& operator=(const LinkWatchdog&) = delete;

private:
    std::jthread m_thread;
};
