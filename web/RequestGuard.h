#pragma once

#include <QHash>
#include <QTcpServer>

// The listening socket of the web server. It bounds what one client can
// make the server hold: a request head longer than kMostHeadBytes, a
// request with a body (every endpoint is a GET) or a connection beyond
// kMostConnections is cut off before the HTTP parser buffers it. It sees
// each socket's data before the HTTP server reads it, since it connects to
// the socket first.
class RequestGuard : public QTcpServer {
    Q_OBJECT
public:
    static constexpr qint64 kMostHeadBytes = 16 * 1024;
    static constexpr int kMostConnections = 256;

    explicit RequestGuard(QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Reading {
        qint64 sinceHeadEnd = 0; // bytes of the request head now being received
        QByteArray tail;         // the end of the previous chunk, for what spans two chunks
    };

    void Check(QTcpSocket* socket);

    QHash<QTcpSocket*, Reading> m_readings;
};
