#pragma once

#include "link/FrameBytes.h"
#include "link/NativeSocket.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>

// One blocking TCP connection to the console. The thread of the exchange sends
// and receives; any other thread may Shutdown() it, which makes a pending
// receive return at once. The descriptor is released only with the object, so
// whoever still holds it never touches a reused descriptor.
class TcpConnection {
public:
    enum class Receipt {
        Complete,  // a whole frame, as long as its length byte says
        Malformed, // a length byte below the shortest frame
        TimedOut,  // nothing, or not all of the frame, before the deadline
        Failed,    // the connection broke or was shut down
    };

    // A socket not yet connected; empty, with the system's error code in
    // error, when the system has none to give.
    static std::shared_ptr<TcpConnection> Create(int& error);

    explicit TcpConnection(NativeSocket::Handle handle) : m_handle(handle) { }
    ~TcpConnection();
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // Connects within the timeout; on failure error holds the platform's code.
    // A Shutdown() from another thread ends a connect under way, as a failure.
    [[nodiscard]] bool Connect(NativeSocket::Ipv4 address, std::uint16_t port, std::chrono::milliseconds timeout,
                               int& error);
    // Bytes sent, or -1 on an error.
    long Send(std::span<const std::uint8_t> bytes);
    // The most a console can leave unread (a few late answers) and the longest
    // dropping it may take; a peer that sends more, or for longer, is no console.
    static constexpr std::size_t kMaxDiscardBytes = 4096;
    static constexpr std::chrono::milliseconds kMaxDiscardTime{250};

    // Drops whatever arrived unasked, such as an answer that came after its
    // deadline. False when the peer keeps sending past either bound.
    [[nodiscard]] bool DiscardPending();
    // Reads one frame in as many pieces as it arrives in, never past its end.
    Receipt ReceiveFrame(FrameBytes& frame, std::chrono::milliseconds timeout);

    void Shutdown();
    bool IsShutDown() const { return m_shutDown.load(); }

private:
    NativeSocket::Handle m_handle;
    std::atomic<bool> m_shutDown{false};
};
