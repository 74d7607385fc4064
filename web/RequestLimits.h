#pragma once

#include <QtGlobal>

#include <chrono>

// What one client may make the web server hold. Tests shorten the times.
struct RequestLimits {
    // A longer request head is cut off: no endpoint takes more.
    qint64 mostHeadBytes = 16 * 1024;
    // Connections beyond these are closed at once.
    int mostConnections = 256;
    // A client with this much of its answers (or WebSocket messages) still
    // unread is dropped rather than buffered for.
    qint64 mostUnreadBytes = 1024 * 1024;
    // A connection that completes no request head and takes none of its
    // answer for a whole period this long (so within one to two of them) is
    // dropped.
    std::chrono::milliseconds idleTimeout = std::chrono::seconds(30);
};
