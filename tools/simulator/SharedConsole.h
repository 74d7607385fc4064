#pragma once

#include "tools/simulator/ConsoleState.h"
#include "tools/simulator/FaultPlan.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>

// The console state shared by the simulator's socket thread, its demo
// weather and the tests: one small lock around state and faults, atomic
// counters of what arrived.
class SharedConsole {
public:
    explicit SharedConsole(ConsoleState initial);

    // Runs fn(ConsoleState&) under the lock; fn must be short and never block.
    template <typename Fn>
    decltype(auto) WithState(Fn&& fn)
    {
        std::lock_guard lock(m_mutex);
        return std::forward<Fn>(fn)(m_state);
    }

    ConsoleState Snapshot() const;

    void AddFault(const Fault& fault);
    void ClearFaults();
    std::optional<Fault> NextFault(std::uint8_t command);

    void CountExchange(std::uint8_t command);
    void CountDiscovery();
    void CountIgnoredFrame();
    int Exchanges(std::uint8_t command) const;
    int Discoveries() const;
    int IgnoredFrames() const;
    void ResetCounters();

private:
    mutable std::mutex m_mutex;
    ConsoleState m_state;
    FaultPlan m_faults;

    std::array<std::atomic<int>, 256> m_exchanges{};
    std::atomic<int> m_discoveries{0};
    std::atomic<int> m_ignoredFrames{0};
};
