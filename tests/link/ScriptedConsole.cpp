#include "ScriptedConsole.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <future>
#include <memory>
#include <numeric>

namespace {

constexpr int kWaitSliceMs = 20; // how often the console looks whether the test is over

std::uint8_t Sum(const ScriptedConsole::Bytes& bytes, std::size_t from)
{
    return static_cast<std::uint8_t>(
        std::accumulate(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), 0U));
}

} // namespace

ScriptedConsole::ScriptedConsole(Script script) : m_script(std::move(script))
{
    std::promise<void> listening;
    auto ready = listening.get_future();
    // A QThread rather than a plain thread, so that Qt knows the test's own thread as the main one.
    m_thread.reset(QThread::create([this, &listening] {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        listening.set_value();
        while (!m_stop && !server.waitForNewConnection(kWaitSliceMs)) {
        }
        const std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        if (!socket)
            return;
        Bytes pending;
        while (!m_stop) {
            if (!socket->waitForReadyRead(kWaitSliceMs)) {
                if (socket->state() != QAbstractSocket::ConnectedState)
                    return;
                continue;
            }
            const QByteArray received = socket->readAll();
            pending.insert(pending.end(), received.begin(), received.end());
            // Requests are well formed: header, then as many bytes as the length byte says.
            while (pending.size() >= 5 && pending.size() >= std::size_t{pending[4]} + 2) {
                const auto size = static_cast<std::ptrdiff_t>(pending[4] + 2);
                const Bytes request(pending.begin(), pending.begin() + size);
                pending.erase(pending.begin(), pending.begin() + size);
                const Bytes answer = m_script(request);
                socket->write(reinterpret_cast<const char*>(answer.data()), static_cast<qint64>(answer.size()));
                socket->waitForBytesWritten(1000);
            }
        }
    }));
    m_thread->start();
    ready.wait();
}

ScriptedConsole::~ScriptedConsole()
{
    m_stop = true;
    m_thread->wait();
}

ScriptedConsole::Bytes ScriptedConsole::Answer(const Bytes& inner)
{
    Bytes frame = {0xFF, 0xFF, 0x0B, 0x00, static_cast<std::uint8_t>(inner.size() + 5)};
    for (const std::uint8_t byte : inner)
        frame.push_back(byte);
    frame.push_back(Sum(inner, 0));
    frame.push_back(Sum(frame, 2));
    return frame;
}
