#include "web/RequestGuard.h"

#include <QRegularExpression>
#include <QTcpSocket>

namespace {

// Enough of a chunk's end to find a head's end or a header name cut in two.
constexpr qsizetype kTailBytes = 32;

// A header that announces a body; only "Content-Length: 0" announces none.
bool AnnouncesBody(const QByteArray& chunk)
{
    static const QRegularExpression body(QStringLiteral("\\r\\n(content-length:[ \\t]*0*[1-9]|transfer-encoding:)"),
                                         QRegularExpression::CaseInsensitiveOption);
    return body.match(QString::fromLatin1(chunk)).hasMatch();
}

} // namespace

RequestGuard::RequestGuard(QObject* parent) : QTcpServer(parent)
{
}

void RequestGuard::incomingConnection(qintptr descriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor) || m_readings.size() >= kMostConnections) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    m_readings.insert(socket, {});
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Check(socket); });
    connect(socket, &QObject::destroyed, this,
            [this, socket] { m_readings.remove(socket); }); // the pointer only as a key, never used
    addPendingConnection(socket);
}

void RequestGuard::Check(QTcpSocket* socket)
{
    Reading& reading = m_readings[socket];
    const QByteArray chunk = socket->peek(socket->bytesAvailable());
    const QByteArray text = reading.tail + chunk;
    const qsizetype headEnd = text.lastIndexOf("\r\n\r\n");
    reading.sinceHeadEnd = headEnd >= 0 ? text.size() - (headEnd + 4) : reading.sinceHeadEnd + chunk.size();
    reading.tail = text.right(kTailBytes);
    if (reading.sinceHeadEnd > kMostHeadBytes || AnnouncesBody(text)) {
        m_readings.remove(socket);
        socket->disconnect(this);
        socket->abort();
    }
}
