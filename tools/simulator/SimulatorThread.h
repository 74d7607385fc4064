#pragma once

#include "tools/simulator/SimulatorOptions.h"

#include <QThread>

#include <future>
#include <memory>
#include <optional>
#include <utility>

class DemoConsole;
class SharedConsole;

// The thread that owns the console's sockets (and its demo weather): they
// are made, used and destroyed on it. Ends when its event loop is told to quit.
class SimulatorThread : public QThread {
    Q_OBJECT
public:
    struct Ports {
        quint16 tcp;
        quint16 discovery;
    };

    SimulatorThread(SharedConsole& console, const SimulatorOptions& options);
    ~SimulatorThread() override;

    // Blocks until the sockets are bound: their ports, or nothing when binding failed (the thread then ends).
    std::optional<Ports> WaitUntilListening();
    // Once listening, from the thread that started it: see DemoConsole::KeepMemoryIn. Nothing without demo weather.
    void KeepDemoMemoryIn(const QString& path);

protected:
    void run() override;

private:
    SharedConsole& m_console;
    SimulatorOptions m_options;
    std::promise<std::optional<Ports>> m_listening;
    std::unique_ptr<DemoConsole> m_demo; // made and destroyed on this thread
};
