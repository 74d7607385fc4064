#pragma once

#include <chrono>
#include <stop_token>

class StationLink;

// Holds the link's ConsoleBusy flag for a whole sequence of exchanges: waits
// until no other thread holds it, looking again after each poll interval,
// takes it atomically and gives it back when destroyed. A stop request ends
// the wait without taking it.
class ConsoleBusyLock {
public:
    ConsoleBusyLock(StationLink& link, std::chrono::milliseconds poll, const std::stop_token& stop);
    ~ConsoleBusyLock();
    ConsoleBusyLock(const ConsoleBusyLock&) = delete;
    ConsoleBusyLock& operator=(const ConsoleBusyLock&) = delete;

    // False when a stop request came first.
    bool Owns() const { return m_owns; }

private:
    StationLink& m_link;
    bool m_owns = false;
};
