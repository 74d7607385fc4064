#include "StreamingPeer.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <chrono>
#include <future>

namespace {

constexpr int kWaitSliceMs = 20; // how often the peer looks whether the test is over
constexpr qint64 kChunk = 4096;

} // namespace

StreamingPeer::StreamingPeer()
{
    std::promise<void> listening;
    auto ready = listening.get_future();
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
        const QByteArray chunk(kChunk, '\xAA');
        while (!m_stop && socket->state() == QAbstractSocket::ConnectedState) {
            // Only as much ahead as one chunk, so that what counts as sent has left.
            if (socket->bytesToWrite() < kChunk)
                socket->write(chunk);
            const qint64 before = socket->bytesToWrite();
            socket->waitForBytesWritten(kWaitSliceMs);
            CountSent(static_cast<std::size_t>(std::max<qint64>(0, before - socket->bytesToWrite())));
        }
    }));
    m_thread->start();
    ready.wait();
}

StreamingPeer::~StreamingPeer()
{
    m_stop = true;
    m_thread->wait();
}

void StreamingPeer::CountSent(std::size_t bytes)
{
    {
        std::lock_guard lock(m_mutex);
        m_sent += bytes;
    }
    m_sentChanged.notify_all();
}

bool StreamingPeer::WaitUntilSent(std::size_t bytes)
{
    std::unique_lock lock(m_mutex);
    return m_sentChanged.wait_for(lock, std::chrono::seconds(10), [&] { return m_sent >= bytes; });
}
