#pragma once

#include "link/NativeSocket.h"

#include <cstdint>

// A port on loopback that is bound, so nobody else takes it, but not
// listening: a connect to it is refused.
class ClosedPort {
public:
    ClosedPort() : m_handle(NativeSocket::OpenTcp()) { NativeSocket::Bind(m_handle, 0x7F000001, 0); }
    ~ClosedPort() { NativeSocket::Close(m_handle); }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    std::uint16_t Port() const { return NativeSocket::LocalPort(m_handle); }

private:
    NativeSocket::Handle m_handle;
};
