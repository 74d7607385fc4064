#pragma once

#include "link/ConnectResult.h"
#include "link/FrameBytes.h"
#include "link/LinkOptions.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

class TcpConnection;

// The TCP connection to the console: connecting, the exchanges, the count of
// failed ones and the ConsoleBusy flag that serialises them.
//
// Exchanges run on the calling thread and block it for at most the receive
// timeout. Callers hold ConsoleBusy around a whole sequence of exchanges; this
// object only guards its own state. Any thread may close the connection: an
// exchange or a connect then pending fails cleanly.
class StationConnection {
public:
    explicit StationConnection(LinkOptions options = {});
    ~StationConnection();
    StationConnection(const StationConnection&) = delete;
    StationConnection& operator=(const StationConnection&) = delete;

    // Ends any connection, then connects to address (dotted IPv4) and port.
    [[nodiscard]] ConnectResult Connect(const QString& address, std::uint16_t port);
    void CloseConnection();
    // Closes the connection and counts failures afresh.
    void CloseFailingConnection();
    // Closes the connection for good: a connect under way ends at once, and
    // every later one fails.
    void CloseForGood();
    bool HasSocket() const;
    bool Disconnected() const { return m_disconnected.load(); }
    int ConsecutiveFailures() const { return m_consecutiveFailures.load(); }

    bool TryTakeConsoleBusy() { return !m_consoleBusy.exchange(true); }
    void ReleaseConsoleBusy() { m_consoleBusy = false; }
    bool ConsoleBusy() const { return m_consoleBusy.load(); }

    // --- Exchanges. All fail at once, counting nothing, without a connection.
    // Commands 0x04..0x08: true when the answer echoes the command; its item list lands in items.
    [[nodiscard]] bool SendShortCommand(std::uint8_t command, FrameBytes& items);
    // Commands without data (0x09, 0x0B): true when the console answered.
    [[nodiscard]] bool SendShortCommand(std::uint8_t command);
    // Reads destination.size() bytes (at most 255) at address.
    [[nodiscard]] bool ReadMemory(std::uint16_t address, std::span<std::uint8_t> destination);
    // True when the console answered the write.
    [[nodiscard]] bool WriteMemory(std::uint16_t address, std::span<const std::uint8_t> data);

private:
    std::shared_ptr<TcpConnection> Socket() const;
    void CloseConnectionLocked();
    bool Exchange(const FrameBytes& request, FrameBytes& response);
    bool ReceiveFrame(TcpConnection& connection, FrameBytes& buffer);
    void CountFailure(const TcpConnection& connection);

    const LinkOptions m_options;

    mutable std::mutex m_mutex; // guards the four members below
    std::shared_ptr<TcpConnection> m_socket;
    std::shared_ptr<TcpConnection> m_connecting; // so that a close ends a connect under way
    std::uint64_t m_closeCount = 0;              // tells a connect that the link was closed meanwhile
    bool m_closedForGood = false;

    std::atomic<bool> m_disconnected{true};
    std::atomic<bool> m_consoleBusy{false};
    std::atomic<int> m_consecutiveFailures{0};
};
