#pragma once

#include "web/RequestLimits.h"

#include <QTcpServer>

// The listening socket of the web server. It bounds what one client can
// make the server hold (RequestLimits): each connection is watched by a
// GuardedConnection, which cuts off a request head too long or with a body
// before the HTTP parser buffers it, and a client that idles or never reads;
// a connection beyond the most at once is closed at once.
class RequestGuard : public QTcpServer {
    Q_OBJECT
public:
    explicit RequestGuard(const RequestLimits& limits, QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    const RequestLimits m_limits;
    int m_open = 0;
};
