#include "tools/simulator/SimulatorThread.h"

#include "tools/simulator/ConsoleServer.h"
#include "tools/simulator/DemoConsole.h"

#include <memory>

SimulatorThread::SimulatorThread(SharedConsole& console, const SimulatorOptions& options)
    : m_console(console)
    , m_options(options)
{
}

SimulatorThread::~SimulatorThread() = default;

std::optional<SimulatorThread::Ports> SimulatorThread::WaitUntilListening()
{
    return m_listening.get_future().get();
}

void SimulatorThread::run()
{
    ConsoleServer server(m_console);
    if (!server.Listen(m_options.address, m_options.tcpPort, m_options.discoveryAddress, m_options.discoveryPort)) {
        m_listening.set_value(std::nullopt);
        return;
    }
    if (m_options.demo)
        m_demo = std::make_unique<DemoConsole>(m_console, m_options.demoSeed);
    m_listening.set_value(Ports{server.TcpPort(), server.DiscoveryPort()});
    exec();
    m_demo.reset();
}

void SimulatorThread::KeepDemoMemoryIn(const QString& path)
{
    if (m_demo)
        QMetaObject::invokeMethod(
            m_demo.get(), [demo = m_demo.get(), path] { demo->KeepMemoryIn(path); }, Qt::BlockingQueuedConnection);
}
