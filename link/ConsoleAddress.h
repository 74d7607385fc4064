#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Where a console listens, as a person types it: a dotted IPv4 address and a
// TCP port ("192.168.1.20:45000").
struct ConsoleAddress {
    QString host;
    std::uint16_t port = 0;

    // "HOST" or "HOST:PORT"; defaultPort when no port is given. Nothing for a
    // host that is no dotted IPv4 address or a port outside 1..65535.
    static std::optional<ConsoleAddress> Parse(const QString& text, std::uint16_t defaultPort);

    // "HOST:PORT", as Parse reads it.
    QString Text() const;

    bool operator==(const ConsoleAddress&) const = default;
};
