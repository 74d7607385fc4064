#pragma once

#include "link/ConnectResult.h"
#include "link/ConsoleAddress.h"
#include "link/LinkOptions.h"
#include "link/StationConnection.h"

#include <functional>
#include <thread>

// Tries whether a console answers at an address a person typed: connects on
// a connection of its own and reads the current values once, on a thread of
// its own, so that no window waits for the network. Destruction ends a try
// under way at once and joins the thread; done is then not called.
class ConsoleProbe {
public:
    struct Result {
        ConnectResult connect;
        bool answered = false; // the console answered the read of its current values

        bool ConsoleAnswered() const { return connect && answered; }
    };
    // Called on the probe's thread.
    using Done = std::function<void(const Result& result)>;

    ConsoleProbe(const ConsoleAddress& address, LinkOptions options, Done done);
    ~ConsoleProbe();
    ConsoleProbe(const ConsoleProbe&) = delete;
    ConsoleProbe& operator=(const ConsoleProbe&) = delete;

private:
    Result Try(const ConsoleAddress& address);

    StationConnection m_connection;
    std::jthread m_thread;
};
