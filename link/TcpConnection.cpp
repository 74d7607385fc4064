#include "link/TcpConnection.h"

#include "link/Responses.h"

std::shared_ptr<TcpConnection> TcpConnection::Create(int& error)
{
    const NativeSocket::Handle handle = NativeSocket::OpenTcp();
    if (handle == NativeSocket::kNone) {
        error = NativeSocket::LastError();
        return nullptr;
    }
    return std::make_shared<TcpConnection>(handle);
}

bool TcpConnection::Connect(NativeSocket::Ipv4 address, std::uint16_t port, std::chrono::milliseconds timeout,
                            int& error)
{
    const bool connected = NativeSocket::Connect(m_handle, address, port, static_cast<int>(timeout.count()), error);
    return connected && !m_shutDown;
}

TcpConnection::~TcpConnection()
{
    NativeSocket::Close(m_handle);
}

long TcpConnection::Send(std::span<const std::uint8_t> bytes)
{
    return NativeSocket::Send(m_handle, bytes);
}

bool TcpConnection::DiscardPending()
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + kMaxDiscardTime;
    FrameBytes scratch;
    std::size_t discarded = 0;
    while (NativeSocket::WaitReadable(m_handle, 0) == NativeSocket::Readiness::Readable) {
        if (discarded > kMaxDiscardBytes || Clock::now() > deadline)
            return false;
        const long received = NativeSocket::Receive(m_handle, scratch.Room());
        if (received <= 0)
            return true; // a broken connection shows in the exchange itself
        discarded += static_cast<std::size_t>(received);
    }
    return true;
}

TcpConnection::Receipt TcpConnection::ReceiveFrame(FrameBytes& frame, std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    frame.Clear();
    std::size_t wanted = Responses::kHeaderSize;
    while (frame.Size() < wanted) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return Receipt::TimedOut;
        switch (NativeSocket::WaitReadable(m_handle, static_cast<int>(left.count()))) {
        case NativeSocket::Readiness::Interrupted: continue;
        case NativeSocket::Readiness::TimedOut: return Receipt::TimedOut;
        case NativeSocket::Readiness::Failed: return Receipt::Failed;
        case NativeSocket::Readiness::Readable: break;
        }
        const std::size_t have = frame.Size();
        const long received = NativeSocket::Receive(m_handle, frame.Room().subspan(have, wanted - have));
        if (received <= 0)
            return Receipt::Failed; // an error, or the console closed the connection
        frame.Resize(have + static_cast<std::size_t>(received));
        if (wanted == Responses::kHeaderSize && frame.Size() == wanted) {
            const auto size = Responses::FrameSize(frame.Bytes());
            if (!size)
                return Receipt::Malformed;
            wanted = *size;
        }
    }
    return Receipt::Complete;
}

void TcpConnection::Shutdown()
{
    m_shutDown = true;
    NativeSocket::Shutdown(m_handle);
}
