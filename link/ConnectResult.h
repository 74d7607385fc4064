#pragma once

#include <QString>

#include <cstdint>

// How an attempt to connect to the console ended, with what a person needs to
// hear about a failure: which address and why.
struct ConnectResult {
    enum class Outcome {
        Connected,
        InvalidAddress,    // the text is no dotted IPv4 address
        SocketUnavailable, // the system would not make a socket
        Refused,           // nothing listens at that port
        TimedOut,          // no answer to the connect in time
        Unreachable,       // no route to the host or its network
        Closed,            // the link was closed, or another console chosen, while connecting
        OtherError,        // any other system error, kept in systemError
    };

    Outcome outcome = Outcome::Connected;
    QString address;
    std::uint16_t port = 0;
    int systemError = 0; // the platform's code, when the system reported one

    explicit operator bool() const { return outcome == Outcome::Connected; }

    // "connection refused", "no answer", ...; empty when connected.
    QString Reason() const;
    // One line such as "cannot connect to 192.168.1.20:45000: connection refused";
    // empty when connected.
    QString Describe() const;
};
