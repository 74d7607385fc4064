#pragma once

#include "web/RequestLimits.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <functional>

class QTcpSocket;

// One HTTP connection as the request guard watches it, until the HTTP
// server hands it to the WebSocket server. A child of its socket, so that
// it goes with the socket whatever else is disconnected from it: the HTTP
// server cuts every connection of a socket it upgrades, which also tells
// this watch that the connection is a WebSocket now (whose slow readers the
// web server drops itself). It cuts the connection off on
// - a request head longer than the limit, or one that announces a body;
// - a whole idle period (from one to two idle times) with no request head
//   completed and none of its answer taken: a client that sends nothing,
//   trickles a head or never reads;
// - a new request while more of its answers than the limit are unread.
class GuardedConnection : public QObject {
    Q_OBJECT
public:
    // `gone` is called when the connection's socket is deleted.
    GuardedConnection(QTcpSocket* socket, const RequestLimits& limits, std::function<void()> gone);
    ~GuardedConnection() override;
    GuardedConnection(const GuardedConnection&) = delete;
    GuardedConnection& operator=(const GuardedConnection&) = delete;

private:
    void Received();
    void PeriodEnded();
    void CutOff();

    QTcpSocket* const m_socket;
    const RequestLimits m_limits;
    const std::function<void()> m_gone;
    QByteArray m_head;     // what has come of the request head now being received
    bool m_active = false; // a head completed or some answer taken in this idle period
    QTimer m_idle;
    QMetaObject::Connection m_reading;
    QMetaObject::Connection m_writing;
};
