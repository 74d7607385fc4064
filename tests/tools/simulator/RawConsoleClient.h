#pragma once

#include <QTcpSocket>

#include <cstdint>
#include <optional>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// A bare TCP client for talking to the simulated console byte by byte.
// Waits are bounded so a broken console fails the test instead of hanging it.
class RawConsoleClient {
public:
    explicit RawConsoleClient(quint16 port);

    bool IsConnected() const;
    void Send(const Bytes& frame);
    // One whole frame as its length field declares it, however it arrives; nothing when none comes.
    std::optional<Bytes> ReceiveFrame();
    // Exactly `count` bytes, whatever frames they make; nothing when fewer come.
    std::optional<Bytes> ReceiveBytes(qsizetype count);
    // Sends a frame and takes the answer.
    std::optional<Bytes> Exchange(const Bytes& frame);
    // True once the console has closed the connection.
    bool WaitForClose();

private:
    bool WaitForBytes(qsizetype count);

    QTcpSocket m_socket;
    QByteArray m_received;
};

// Short command frame: FF FF 0B 00 06 c c checksum.
Bytes ShortCommand(std::uint8_t command);
// Memory read frame for `count` bytes at `address`.
Bytes ReadRequest(int address, int count);
