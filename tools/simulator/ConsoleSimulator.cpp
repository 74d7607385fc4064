#include "tools/simulator/ConsoleSimulator.h"

#include "tools/simulator/ConsoleSettings.h"
#include "tools/simulator/HistoryRing.h"
#include "tools/simulator/SimulatorThread.h"

#include <QCoreApplication>

ConsoleSimulator::ConsoleSimulator(Options options)
    : m_options(std::move(options))
    , m_console(std::make_unique<SharedConsole>(ConsoleState::Plausible()))
{
}

ConsoleSimulator::~ConsoleSimulator()
{
    Stop();
}

bool ConsoleSimulator::Start()
{
    Stop();
    if (QCoreApplication::instance() == nullptr) {
        qWarning("ConsoleSimulator: no QCoreApplication, so no event loop can run its sockets");
        return false;
    }
    m_thread = std::make_unique<SimulatorThread>(*m_console, m_options);
    m_thread->start();
    const auto ports = m_thread->WaitUntilListening();
    if (!ports) {
        Stop();
        return false;
    }
    m_tcpPort = ports->tcp;
    m_discoveryPort = ports->discovery;
    return true;
}

void ConsoleSimulator::Stop()
{
    if (!m_thread)
        return;
    m_thread->quit();
    m_thread->wait();
    m_thread.reset();
}

quint16 ConsoleSimulator::TcpPort() const
{
    return m_tcpPort;
}

quint16 ConsoleSimulator::DiscoveryPort() const
{
    return m_discoveryPort;
}

ConsoleState ConsoleSimulator::Snapshot() const
{
    return m_console->Snapshot();
}

void ConsoleSimulator::SetName(const QString& name)
{
    Modify([&](ConsoleState& state) { state.Name = name; });
}

void ConsoleSimulator::SetReading(ItemCode code, double value)
{
    Modify([&](ConsoleState& state) { state.Current.Set(code, value); });
}

void ConsoleSimulator::SetMissing(ItemCode code)
{
    Modify([&](ConsoleState& state) { state.Current.SetMissing(code); });
}

std::uint8_t ConsoleSimulator::MemoryByte(int address) const
{
    return m_console->WithState([&](const ConsoleState& state) { return state.Memory.Byte(address); });
}

std::vector<std::uint8_t> ConsoleSimulator::ReadMemory(int address, int count) const
{
    return m_console->WithState([&](const ConsoleState& state) { return state.Memory.Read(address, count); });
}

void ConsoleSimulator::WriteMemory(int address, std::span<const std::uint8_t> bytes)
{
    Modify([&](ConsoleState& state) { state.Memory.Write(address, bytes); });
}

void ConsoleSimulator::SetRecordingInterval(int value, int unit)
{
    Modify([&](ConsoleState& state) { ConsoleSettings::SetRecordingInterval(state.Memory, value, unit); });
}

void ConsoleSimulator::RecordHistory(const HistoryRecord& record, const QDateTime& when)
{
    Modify([&](ConsoleState& state) { HistoryRing(state.Memory).Append(record, when); });
}

void ConsoleSimulator::LayOutHistory(const HistoryLayout& layout)
{
    Modify([&](ConsoleState& state) { HistoryRing(state.Memory).LayOut(layout); });
}

void ConsoleSimulator::EraseHistory()
{
    Modify([](ConsoleState& state) { HistoryRing(state.Memory).Erase(); });
}

void ConsoleSimulator::KeepDemoMemoryIn(const QString& path)
{
    if (m_thread)
        m_thread->KeepDemoMemoryIn(path);
}

void ConsoleSimulator::InjectFault(const Fault& fault)
{
    m_console->AddFault(fault);
}

void ConsoleSimulator::ClearFaults()
{
    m_console->ClearFaults();
}

int ConsoleSimulator::ExchangeCount(std::uint8_t innerCommand) const
{
    return m_console->Exchanges(innerCommand);
}

int ConsoleSimulator::DiscoveryCount() const
{
    return m_console->Discoveries();
}

int ConsoleSimulator::IgnoredFrameCount() const
{
    return m_console->IgnoredFrames();
}

void ConsoleSimulator::ResetCounters()
{
    m_console->ResetCounters();
}
