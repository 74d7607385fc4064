#pragma once

#include <thread>

class StationLink;
class UdpSocket;

// Takes the consoles' replies to discovery into the link's table until the
// socket is shut down or fails, or until destruction, which stops and joins it.
class DiscoveryReceiver {
public:
    DiscoveryReceiver(StationLink& link, UdpSocket& socket);
    DiscoveryReceiver(const DiscoveryReceiver&) = delete;
    DiscoveryReceiver& operator=(const DiscoveryReceiver&) = delete;

private:
    static void Run(const std::stop_token& stop, StationLink& link, UdpSocket& socket);

    std::jthread m_thread;
};
