#include "SimulatedConsole.h"

#include "AnswerDeadline.h"

#include <chrono>

using namespace std::chrono_literals;

SimulatedConsole::SimulatedConsole() : m_console(ConsoleSimulator::Options{.tcpPort = 0, .discoveryPort = 0})
{
}

SimulatedConsole::~SimulatedConsole()
{
    if (m_link)
        m_link->Connection().CloseConnection();
    m_console.Stop();
}

bool SimulatedConsole::Start()
{
    if (!m_console.Start())
        return false;
    // A silent console costs a short wait only.
    m_link = std::make_unique<StationLink>(LinkOptions{m_console.TcpPort(), AnswerDeadline(300ms), 2000ms});
    m_link->Directory().SetCurrentAddress(QStringLiteral("127.0.0.1"));
    m_reader = std::make_unique<ConsoleReader>(*m_link, RetryWaits{0ms, 0ms});
    m_history = std::make_unique<LinkHistoryConsole>(*m_link, *m_reader);
    return static_cast<bool>(m_link->ConnectStation());
}
