#include "RawConsoleClient.h"

#include "tools/simulator/CoreApplicationForTests.h"

#include <QHostAddress>

#include <numeric>

namespace {
constexpr int kWaitMs = 10'000; // only a guard against hanging: the console answers at once
} // namespace

RawConsoleClient::RawConsoleClient(quint16 port)
{
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    m_socket.waitForConnected(kWaitMs);
}

bool RawConsoleClient::IsConnected() const
{
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

void RawConsoleClient::Send(const Bytes& frame)
{
    m_socket.write(reinterpret_cast<const char*>(frame.data()), static_cast<qint64>(frame.size()));
    m_socket.waitForBytesWritten(kWaitMs);
}

std::optional<Bytes> RawConsoleClient::ReceiveFrame()
{
    if (!WaitForBytes(5))
        return std::nullopt;
    const auto length = static_cast<qsizetype>(static_cast<std::uint8_t>(m_received[3]) << 8
                                               | static_cast<std::uint8_t>(m_received[4]));
    if (!WaitForBytes(length + 2))
        return std::nullopt;
    Bytes frame(m_received.begin(), m_received.begin() + length + 2);
    m_received.remove(0, length + 2);
    return frame;
}

std::optional<Bytes> RawConsoleClient::ReceiveBytes(qsizetype count)
{
    if (!WaitForBytes(count))
        return std::nullopt;
    Bytes bytes(m_received.begin(), m_received.begin() + count);
    m_received.remove(0, count);
    return bytes;
}

std::optional<Bytes> RawConsoleClient::Exchange(const Bytes& frame)
{
    Send(frame);
    return ReceiveFrame();
}

bool RawConsoleClient::WaitForClose()
{
    return m_socket.state() == QAbstractSocket::UnconnectedState || m_socket.waitForDisconnected(kWaitMs);
}

bool RawConsoleClient::WaitForBytes(qsizetype count)
{
    while (m_received.size() < count) {
        if (m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(kWaitMs))
            return false;
        m_received += m_socket.readAll();
    }
    return true;
}

Bytes ShortCommand(std::uint8_t command)
{
    return {0xFF, 0xFF, 0x0B, 0x00, 0x06, command, command, static_cast<std::uint8_t>(0x11 + 2 * command)};
}

Bytes ReadRequest(int address, int count)
{
    Bytes frame{0xFF,
                0xFF,
                0x0B,
                0x00,
                0x09,
                0x02,
                static_cast<std::uint8_t>(address),
                static_cast<std::uint8_t>(address >> 8),
                static_cast<std::uint8_t>(count)};
    frame.push_back(static_cast<std::uint8_t>(std::accumulate(frame.begin() + 5, frame.end(), 0)));
    frame.push_back(static_cast<std::uint8_t>(std::accumulate(frame.begin() + 2, frame.end(), 0)));
    return frame;
}
