#pragma once

#include "tools/simulator/ConsoleState.h"
#include "tools/simulator/Fault.h"
#include "tools/simulator/HistoryLayout.h"
#include "tools/simulator/HistoryRecord.h"
#include "tools/simulator/HistoryRing.h"
#include "tools/simulator/ItemCode.h"
#include "tools/simulator/SharedConsole.h"
#include "tools/simulator/SimulatorOptions.h"

#include <QDateTime>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class SimulatorThread;

// A simulated console on loopback: answers tunnel frames on TCP and
// discovery on UDP from its own thread, with a state tests can set and read
// from any thread. Tests make one each, on ephemeral ports:
//
//   ConsoleSimulator console({.tcpPort = 0, .discoveryPort = 0});
//   ASSERT_TRUE(console.Start());
//   console.SetReading(ItemCode::OutTemp, -3.5);
//   ... connect to 127.0.0.1:console.TcpPort() ...
class ConsoleSimulator {
public:
    using Options = SimulatorOptions;

    // Starts with ConsoleState::Plausible(): readings, extremes, factory settings, empty history.
    explicit ConsoleSimulator(Options options = {});
    ~ConsoleSimulator();
    ConsoleSimulator(const ConsoleSimulator&) = delete;
    ConsoleSimulator& operator=(const ConsoleSimulator&) = delete;

    // Binds the sockets and starts answering; false when a port cannot be bound
    // or the process has no QCoreApplication (see CoreApplicationForTests.h).
    bool Start();
    // Closes every socket and joins the thread; also done by the destructor.
    void Stop();
    quint16 TcpPort() const;
    quint16 DiscoveryPort() const;

    // --- State, safe from any thread ---
    // Runs fn(ConsoleState&) under the console's lock; keep it short.
    template <typename Fn>
    decltype(auto) Modify(Fn&& fn)
    {
        return m_console->WithState(std::forward<Fn>(fn));
    }
    ConsoleState Snapshot() const;

    void SetName(const QString& name);
    // Live readings in base units; a missing reading is sent as the console's missing code.
    void SetReading(ItemCode code, double value);
    void SetMissing(ItemCode code);

    // Console memory (low byte first where values span bytes).
    std::uint8_t MemoryByte(int address) const;
    std::vector<std::uint8_t> ReadMemory(int address, int count) const;
    void WriteMemory(int address, std::span<const std::uint8_t> bytes);
    // Recording interval: value in minutes (unit 0, up to 240) or seconds (unit 1, steps of 16).
    void SetRecordingInterval(int value, int unit);

    // --- History memory ---
    // Records as the console does at each interval (new page when full or the interval changed).
    void RecordHistory(const HistoryRecord& record, const QDateTime& when);
    // Lays out a whole memory at once (see HistoryLayout for the usual scenarios).
    void LayOutHistory(const HistoryLayout& layout);
    // What "clear history" does: every page erased.
    void EraseHistory();
    // With demo weather, after Start: the memory is kept in this file and a
    // memory saved there by an earlier run is continued (see DemoConsole).
    void KeepDemoMemoryIn(const QString& path);
    // Single pages and records are changed through the ring, e.g. an invalid interval code:
    //   console.Modify([](ConsoleState& s) { HistoryRing(s.Memory).SetPageInterval(3, 241, 0); });

    // --- Faults and counters ---
    void InjectFault(const Fault& fault);
    void ClearFaults();
    // Requests received with this inner command (counted whether or not answered).
    int ExchangeCount(std::uint8_t innerCommand) const;
    int DiscoveryCount() const;
    // Frames that were not a request this console understands (bad checksum, bad length).
    int IgnoredFrameCount() const;
    void ResetCounters();

private:
    Options m_options;
    std::unique_ptr<SharedConsole> m_console;
    std::unique_ptr<SimulatorThread> m_thread;
    quint16 m_tcpPort = 0;
    quint16 m_discoveryPort = 0;
};
