#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

class DiscoveryReceiver;
class DiscoverySender;
class LinkWatchdog;
class StationLink;
class UdpSocket;

struct DiscoveryOptions {
    std::uint16_t consolePort = 46000; // where consoles listen for the request
    std::uint16_t localPort = 43210;   // where their replies come back to
    std::chrono::milliseconds tick{1000};
};

// Finding consoles on the network: the discovery socket and the threads that
// keep the link going (sender, receiver, watchdog). Stop(), or destruction,
// ends every one of them.
class StationDiscovery {
public:
    explicit StationDiscovery(StationLink& link, DiscoveryOptions options = {});
    ~StationDiscovery();
    StationDiscovery(const StationDiscovery&) = delete;
    StationDiscovery& operator=(const StationDiscovery&) = delete;

    // Binds the link's BindAddress and starts the watchdog; false when the
    // socket cannot be made or bound (discovery then sends nothing).
    bool OpenDiscoverySocket();
    // One request to the chosen adapter's broadcast address. A short send
    // closes the socket for good.
    bool SendDiscovery();
    // Starts DiscoverySender and DiscoveryReceiver.
    void StartThreads();
    // Only takes replies in, for whoever asks by SendDiscovery itself.
    void StartReceiver();

    // What the program does once its window is up, on a short thread of its
    // own: the configured console's name (readConfiguredName reads it from
    // wherever the program keeps it), the socket, the discovery threads (the
    // first request at once when discovery is needed), then startPollingWorker.
    void Start(std::function<QString()> readConfiguredName, std::function<void()> startPollingWorker);

    void Stop();

    // The bound port, 0 while not bound.
    std::uint16_t LocalPort() const;

private:
    StationLink& m_link;
    const DiscoveryOptions m_options;
    std::unique_ptr<UdpSocket> m_socket;
    std::unique_ptr<LinkWatchdog> m_watchdog;
    std::unique_ptr<DiscoverySender> m_sender;
    std::unique_ptr<DiscoveryReceiver> m_receiver;
    std::jthread m_starter;
};
