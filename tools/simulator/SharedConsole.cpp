#include "tools/simulator/SharedConsole.h"

SharedConsole::SharedConsole(ConsoleState initial) : m_state(std::move(initial))
{
}

ConsoleState SharedConsole::Snapshot() const
{
    std::lock_guard lock(m_mutex);
    return m_state;
}

void SharedConsole::AddFault(const Fault& fault)
{
    std::lock_guard lock(m_mutex);
    m_faults.Add(fault);
}

void SharedConsole::ClearFaults()
{
    std::lock_guard lock(m_mutex);
    m_faults.Clear();
}

std::optional<Fault> SharedConsole::NextFault(std::uint8_t command)
{
    std::lock_guard lock(m_mutex);
    return m_faults.Next(command);
}

void SharedConsole::CountExchange(std::uint8_t command)
{
    ++m_exchanges[command];
}

void SharedConsole::CountDiscovery()
{
    ++m_discoveries;
}

void SharedConsole::CountIgnoredFrame()
{
    ++m_ignoredFrames;
}

int SharedConsole::Exchanges(std::uint8_t command) const
{
    return m_exchanges[command];
}

int SharedConsole::Discoveries() const
{
    return m_discoveries;
}

int SharedConsole::IgnoredFrames() const
{
    return m_ignoredFrames;
}

void SharedConsole::ResetCounters()
{
    for (auto& count : m_exchanges)
        count = 0;
    m_discoveries = 0;
    m_ignoredFrames = 0;
}
