#pragma once

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>

// A peer on loopback that, once a client connects, sends bytes without pause
// until the connection breaks or the peer is destroyed: what no console does.
class StreamingPeer {
public:
    StreamingPeer();
    ~StreamingPeer();
    StreamingPeer(const StreamingPeer&) = delete;
    StreamingPeer& operator=(const StreamingPeer&) = delete;

    quint16 Port() const { return m_port.load(); }
    // Waits until at least bytes have left the peer; false when that did not
    // happen within ten seconds.
    bool WaitUntilSent(std::size_t bytes);

private:
    void Serve();
    void CountSent(std::size_t bytes);

    std::atomic<bool> m_stop{false};
    std::atomic<quint16> m_port{0};
    std::mutex m_mutex;
    std::condition_variable m_sentChanged;
    std::size_t m_sent = 0;
    std::unique_ptr<QThread> m_thread;
};
