#pragma once

#include <QHostAddress>
#include <QString>

#include <optional>

// Where skyrilld's web server listens, as --http gives it: "127.0.0.1:8080",
// "0.0.0.0:8080" (every network of the computer), "[::1]:8080"; port 0
// takes a free port, which the program then names.
struct HttpAddress {
    QHostAddress address;
    quint16 port = 0;

    // Nothing for a text without a literal address and a port 0..65535.
    static std::optional<HttpAddress> Parse(const QString& text);
};
