#pragma once

#include "link/AdapterTable.h"
#include "link/FrameBytes.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

class TcpConnection;

struct LinkOptions {
    std::uint16_t consolePort = 45000;
    std::chrono::milliseconds receiveTimeout{4000};
    std::chrono::milliseconds connectTimeout{4000};
};

// The link to the console: the TCP connection, the consoles discovery has
// heard, the chosen one, and the state every link thread shares.
//
// Exchanges run on the calling thread and block it for at most the receive
// timeout. Callers hold ConsoleBusy around a whole sequence of exchanges; the
// link itself only guards its own state. Any thread may close the connection:
// an exchange then pending fails cleanly.
class StationLink {
public:
    static constexpr int kFailureLimit = 3;      // consecutive failed exchanges that drop the connection
    static constexpr std::size_t kMaxStations = 64;
    static constexpr int kMaxNameLength = 259;

    explicit StationLink(LinkOptions options = {});
    ~StationLink();
    StationLink(const StationLink&) = delete;
    StationLink& operator=(const StationLink&) = delete;

    const LinkOptions& Options() const { return m_options; }

    // --- The chosen console and the consoles heard.
    QString CurrentAddress() const;
    QString CurrentName() const;
    QString ConfiguredName() const;
    std::map<QString, QString> Stations() const;
    void SetCurrentAddress(const QString& address);
    void SetConfiguredName(const QString& name);

    // A discovery reply: the first address heard for a name stays; the
    // configured console becomes the chosen one.
    void StationHeard(const QString& name, const QString& address);

    // The user picked a console: a different one ends the connection; the name
    // is handed to the remember function, which keeps it for the next run.
    void SelectStation(const QString& name);
    void SetRememberStation(std::function<void(const QString& name)> remember);

    // --- Local adapters for discovery.
    void EnumerateAdapters();
    void SetAdapterTable(AdapterTable table);
    QStringList AdapterAddresses() const;
    void ChooseAdapter(const QString& bindAddress, int broadcastIndex);
    QString BindAddress() const;
    int BroadcastIndex() const;
    // The broadcast address of the chosen adapter, if it has one.
    std::optional<std::uint32_t> DiscoveryDestination() const;

    // --- The connection.
    bool ConnectStation();
    void CloseConnection();
    bool HasSocket() const;
    bool Disconnected() const { return m_disconnected.load(); }
    int ConsecutiveFailures() const { return m_consecutiveFailures.load(); }
    // After kFailureLimit failed exchanges: forget the consoles heard and the
    // chosen one and close the connection, so discovery starts over. True when it did.
    bool DropFailingConnection();

    bool TryTakeConsoleBusy() { return !m_consoleBusy.exchange(true); }
    void ReleaseConsoleBusy() { m_consoleBusy = false; }
    bool ConsoleBusy() const { return m_consoleBusy.load(); }

    // --- Exchanges. All fail at once, counting nothing, without a connection.
    // Commands 0x04..0x08: true when the answer echoes the command; its item list lands in items.
    bool SendShortCommand(std::uint8_t command, FrameBytes& items);
    // Commands without data (0x09, 0x0B): true when the console answered.
    bool SendShortCommand(std::uint8_t command);
    // Reads destination.size() bytes (at most 255) at address.
    bool ReadMemory(std::uint16_t address, std::span<std::uint8_t> destination);
    // True when the console answered the write.
    bool WriteMemory(std::uint16_t address, std::span<const std::uint8_t> data);

private:
    std::shared_ptr<TcpConnection> Connection() const;
    void CloseConnectionLocked();
    bool Exchange(const FrameBytes& request, FrameBytes& response);
    int ReceiveFrame(TcpConnection& connection, FrameBytes& buffer);
    void CountFailure(const TcpConnection& connection);

    const LinkOptions m_options;

    mutable std::mutex m_mutex; // guards everything below up to the atomics
    std::shared_ptr<TcpConnection> m_socket;
    std::uint64_t m_closeCount = 0; // tells a connect that the link was closed meanwhile
    QString m_currentAddress;
    QString m_currentName;
    QString m_configuredName;
    std::map<QString, QString> m_stations;
    AdapterTable m_adapters;
    QString m_bindAddress;
    int m_broadcastIndex = -1;
    std::function<void(const QString&)> m_rememberStation;

    std::atomic<bool> m_disconnected{true};
    std::atomic<bool> m_consoleBusy{false};
    std::atomic<int> m_consecutiveFailures{0};
};
