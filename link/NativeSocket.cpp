#include "link/NativeSocket.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <mutex>

namespace NativeSocket {
namespace {

#ifdef _WIN32
using NativeHandle = SOCKET;
using Length = int;
constexpr int kInProgress = WSAEWOULDBLOCK;
constexpr int kTimedOut = WSAETIMEDOUT;
constexpr int kInterrupted = WSAEINTR;
int PollSockets(WSAPOLLFD* fds, ULONG count, int timeoutMs)
{
    return WSAPoll(fds, count, timeoutMs);
}
using PollEntry = WSAPOLLFD;
#else
using NativeHandle = int;
using Length = socklen_t;
constexpr int kInProgress = EINPROGRESS;
constexpr int kTimedOut = ETIMEDOUT;
constexpr int kInterrupted = EINTR;
int PollSockets(pollfd* fds, nfds_t count, int timeoutMs)
{
    return ::poll(fds, count, timeoutMs);
}
using PollEntry = pollfd;
#endif

#ifdef MSG_NOSIGNAL
constexpr int kSendFlags = MSG_NOSIGNAL; // a dead peer must fail the send, not end the program
#else
constexpr int kSendFlags = 0;
#endif

NativeHandle Native(Handle handle)
{
    return static_cast<NativeHandle>(handle);
}

Handle FromNative(NativeHandle handle)
{
#ifdef _WIN32
    return handle == INVALID_SOCKET ? kNone : static_cast<Handle>(handle);
#else
    return handle < 0 ? kNone : static_cast<Handle>(handle);
#endif
}

sockaddr_in MakeAddress(Ipv4 address, std::uint16_t port)
{
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    result.sin_addr.s_addr = htonl(address);
    return result;
}

const sockaddr* AsGeneric(const sockaddr_in& address)
{
    return reinterpret_cast<const sockaddr*>(&address);
}
sockaddr* AsGeneric(sockaddr_in& address)
{
    return reinterpret_cast<sockaddr*>(&address);
}

bool SetBlocking(Handle handle, bool blocking)
{
#ifdef _WIN32
    u_long nonBlocking = blocking ? 0 : 1;
    return ioctlsocket(Native(handle), FIONBIO, &nonBlocking) == 0;
#else
    const int flags = ::fcntl(Native(handle), F_GETFL, 0);
    if (flags < 0)
        return false;
    return ::fcntl(Native(handle), F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) == 0;
#endif
}

Handle Open(int type, int protocol)
{
    Initialise();
    const Handle handle = FromNative(::socket(AF_INET, type, protocol));
#if defined(SO_NOSIGPIPE)
    if (handle != kNone) {
        const int on = 1;
        ::setsockopt(Native(handle), SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on);
    }
#endif
    return handle;
}

} // namespace

void Initialise()
{
#ifdef _WIN32
    static std::once_flag once;
    std::call_once(once, [] {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    });
#endif
}

Handle OpenTcp()
{
    return Open(SOCK_STREAM, IPPROTO_TCP);
}
Handle OpenUdp()
{
    return Open(SOCK_DGRAM, IPPROTO_UDP);
}

void Close(Handle handle)
{
    if (handle == kNone)
        return;
#ifdef _WIN32
    closesocket(Native(handle));
#else
    ::close(Native(handle));
#endif
}

void Shutdown(Handle handle)
{
#ifdef _WIN32
    ::shutdown(Native(handle), SD_BOTH);
#else
    ::shutdown(Native(handle), SHUT_RDWR);
#endif
}

int LastError()
{
#ifdef _WIN32
    return WSAGetLastError();
#else
    return errno;
#endif
}

ConnectError ClassifyConnectError(int error)
{
#ifdef _WIN32
    switch (error) {
    case WSAECONNREFUSED: return ConnectError::Refused;
    case WSAETIMEDOUT: return ConnectError::TimedOut;
    case WSAEHOSTUNREACH:
    case WSAENETUNREACH: return ConnectError::Unreachable;
    default: return ConnectError::Other;
    }
#else
    switch (error) {
    case ECONNREFUSED: return ConnectError::Refused;
    case ETIMEDOUT: return ConnectError::TimedOut;
    case EHOSTUNREACH:
    case ENETUNREACH: return ConnectError::Unreachable;
    default: return ConnectError::Other;
    }
#endif
}

bool Connect(Handle handle, Ipv4 address, std::uint16_t port, int timeoutMs, int& error)
{
    // A bounded connect, so that the thread that connects can be stopped.
    error = 0;
    if (!SetBlocking(handle, false)) {
        error = LastError();
        return false;
    }
    const sockaddr_in target = MakeAddress(address, port);
    if (::connect(Native(handle), AsGeneric(target), sizeof target) != 0) {
        error = LastError();
        if (error != kInProgress)
            return false;
        PollEntry entry{};
        entry.fd = Native(handle);
        entry.events = POLLOUT;
        int ready = 0;
        do {
            ready = PollSockets(&entry, 1, timeoutMs);
        } while (ready < 0 && LastError() == kInterrupted);
        if (ready == 0) {
            error = kTimedOut;
            return false;
        }
        if (ready < 0) {
            error = LastError();
            return false;
        }
        int socketError = 0;
        Length length = sizeof socketError;
        if (::getsockopt(Native(handle), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&socketError), &length) != 0)
            socketError = LastError();
        if (socketError != 0) {
            error = socketError;
            return false;
        }
        error = 0;
    }
    if (!SetBlocking(handle, true)) {
        error = LastError();
        return false;
    }
    return true;
}

bool Bind(Handle handle, Ipv4 address, std::uint16_t port)
{
    const sockaddr_in local = MakeAddress(address, port);
    return ::bind(Native(handle), AsGeneric(local), sizeof local) == 0;
}

bool EnableBroadcast(Handle handle)
{
    const int on = 1;
    return ::setsockopt(Native(handle), SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&on), sizeof on) == 0;
}

std::uint16_t LocalPort(Handle handle)
{
    sockaddr_in local{};
    Length length = sizeof local;
    if (::getsockname(Native(handle), AsGeneric(local), &length) != 0)
        return 0;
    return ntohs(local.sin_port);
}

Readiness WaitReadable(Handle handle, int timeoutMs)
{
    PollEntry entry{};
    entry.fd = Native(handle);
    entry.events = POLLIN;
    const int ready = PollSockets(&entry, 1, timeoutMs);
    if (ready > 0)
        return Readiness::Readable; // also on hang-up or error: the receive then tells which
    if (ready == 0)
        return Readiness::TimedOut;
    return LastError() == kInterrupted ? Readiness::Interrupted : Readiness::Failed;
}

long Send(Handle handle, std::span<const std::uint8_t> bytes)
{
    return static_cast<long>(::send(Native(handle), reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<Length>(bytes.size()), kSendFlags));
}

long SendTo(Handle handle, std::span<const std::uint8_t> bytes, Ipv4 address, std::uint16_t port)
{
    const sockaddr_in target = MakeAddress(address, port);
    return static_cast<long>(::sendto(Native(handle), reinterpret_cast<const char*>(bytes.data()),
                                      static_cast<Length>(bytes.size()), kSendFlags, AsGeneric(target), sizeof target));
}

long Receive(Handle handle, std::span<std::uint8_t> buffer)
{
    return static_cast<long>(
        ::recv(Native(handle), reinterpret_cast<char*>(buffer.data()), static_cast<Length>(buffer.size()), 0));
}

long ReceiveFrom(Handle handle, std::span<std::uint8_t> buffer, Ipv4& sender)
{
    sockaddr_in from{};
    Length length = sizeof from;
    const auto received
        = static_cast<long>(::recvfrom(Native(handle), reinterpret_cast<char*>(buffer.data()),
                                       static_cast<Length>(buffer.size()), 0, AsGeneric(from), &length));
    sender = ntohl(from.sin_addr.s_addr);
    return received;
}

} // namespace NativeSocket
