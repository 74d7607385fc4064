#pragma once

#include "link/NativeSocket.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>

// A bound UDP socket with broadcast enabled. One thread may send while another
// receives; any thread may Shutdown() it, which ends a pending receive. The
// descriptor is released with the object.
class UdpSocket {
public:
    enum class Receipt { Datagram, TimedOut, Failed };

    // Nothing when the socket cannot be made or bound (no datagram ever leaves an unbound socket).
    static std::unique_ptr<UdpSocket> Open(NativeSocket::Ipv4 address, std::uint16_t port);

    explicit UdpSocket(NativeSocket::Handle handle) : m_handle(handle) { }
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    std::uint16_t LocalPort() const;

    // Bytes sent, or -1; nothing is sent once the socket is shut down.
    long SendTo(std::span<const std::uint8_t> bytes, NativeSocket::Ipv4 address, std::uint16_t port);
    // Waits at most timeout for one datagram; size and sender are filled in.
    Receipt ReceiveFrom(std::span<std::uint8_t> buffer, std::size_t& size, NativeSocket::Ipv4& sender,
                        std::chrono::milliseconds timeout);

    void Shutdown();
    bool IsShutDown() const { return m_shutDown.load(); }

private:
    NativeSocket::Handle m_handle;
    std::atomic<bool> m_shutDown{false};
};
