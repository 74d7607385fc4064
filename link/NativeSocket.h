#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The operating system's sockets, reduced to what the link needs. This file and
// its .cpp are the only place that knows which socket interface the platform
// has; everything above works on these calls.
namespace NativeSocket {

using Handle = std::intptr_t;
inline constexpr Handle kNone = -1;

// Addresses are IPv4 in host byte order.
using Ipv4 = std::uint32_t;

// Starts the socket layer where the platform needs it; safe to call repeatedly.
void Initialise();

Handle OpenTcp();
Handle OpenUdp();
void Close(Handle handle);
// Ends both directions: a wait or receive pending on another thread returns.
void Shutdown(Handle handle);

// The last socket error of this thread, as the platform numbers it.
int LastError();

// The kinds of failed connect a person can be told about in plain words.
enum class ConnectError { Refused, TimedOut, Unreachable, Other };
ConnectError ClassifyConnectError(int error);

// Connects within the timeout; on failure error holds the platform's code.
bool Connect(Handle handle, Ipv4 address, std::uint16_t port, int timeoutMs, int& error);
bool Bind(Handle handle, Ipv4 address, std::uint16_t port);
bool EnableBroadcast(Handle handle);
std::uint16_t LocalPort(Handle handle);

enum class Readiness { Readable, TimedOut, Interrupted, Failed };
Readiness WaitReadable(Handle handle, int timeoutMs);

// Byte counts, or -1 on an error.
long Send(Handle handle, std::span<const std::uint8_t> bytes);
long SendTo(Handle handle, std::span<const std::uint8_t> bytes, Ipv4 address, std::uint16_t port);
long Receive(Handle handle, std::span<std::uint8_t> buffer);
long ReceiveFrom(Handle handle, std::span<std::uint8_t> buffer, Ipv4& sender);

} // namespace NativeSocket
