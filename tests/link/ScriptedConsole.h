#pragma once

#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A console on loopback that answers each request frame with exactly the
// bytes a test scripts, for answers no well-behaved console gives. Serves one
// connection on its own thread until destruction.
class ScriptedConsole {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Script = std::function<Bytes(const Bytes& request)>;

    explicit ScriptedConsole(Script script);
    ~ScriptedConsole();
    ScriptedConsole(const ScriptedConsole&) = delete;
    ScriptedConsole& operator=(const ScriptedConsole&) = delete;

    quint16 Port() const { return m_port.load(); }

    // A tunnel answer frame around inner (command and data), with both checksums.
    static Bytes Answer(const Bytes& inner);

private:
    Script m_script;
    std::atomic<bool> m_stop{false};
    std::atomic<quint16> m_port{0};
    std::unique_ptr<QThread> m_thread;
};
