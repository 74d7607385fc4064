#include "web/RequestGuard.h"

#include "web/GuardedConnection.h"

#include <QPointer>
#include <QTcpSocket>

RequestGuard::RequestGuard(const RequestLimits& limits, QObject* parent) : QTcpServer(parent), m_limits(limits)
{
}

void RequestGuard::incomingConnection(qintptr descriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor) || m_open >= m_limits.mostConnections) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    ++m_open;
    // The guard may go first, with the server: its sockets are deleted after it.
    new GuardedConnection(socket, m_limits, [guard = QPointer<RequestGuard>(this)] {
        if (guard)
            --guard->m_open;
    });
    addPendingConnection(socket);
}
