#include "web/GuardedConnection.h"

#include <QRegularExpression>
#include <QTcpSocket>

#include <utility>

namespace {

constexpr char kHeadEnd[] = "\r\n\r\n";

// A header that announces a body; only "Content-Length: 0" announces none.
bool AnnouncesBody(const QByteArray& head)
{
    static const QRegularExpression body(QStringLiteral("\\r\\n(content-length:[ \\t]*0*[1-9]|transfer-encoding:)"),
                                         QRegularExpression::CaseInsensitiveOption);
    return body.match(QString::fromLatin1(head)).hasMatch();
}

} // namespace

GuardedConnection::GuardedConnection(QTcpSocket* socket, const RequestLimits& limits, std::function<void()> gone)
    : QObject(socket)
    , m_socket(socket)
    , m_limits(limits)
    , m_gone(std::move(gone))
{
    // One timer a connection, never restarted: a request or a write only
    // marks the period as used, which costs nothing at thousands a second.
    m_idle.setInterval(m_limits.idleTimeout);
    connect(&m_idle, &QTimer::timeout, this, &GuardedConnection::PeriodEnded);
    // Connected before the HTTP server's own, so each chunk is seen before its parser buffers it.
    m_reading = connect(m_socket, &QTcpSocket::readyRead, this, &GuardedConnection::Received);
    m_writing = connect(m_socket, &QTcpSocket::bytesWritten, this, [this] { m_active = true; });
    m_idle.start();
}

GuardedConnection::~GuardedConnection()
{
    m_gone();
}

void GuardedConnection::Received()
{
    // Only the bytes the parser has not taken yet are available.
    const QByteArray chunk = m_socket->peek(m_socket->bytesAvailable());
    if (m_socket->bytesToWrite() > m_limits.mostUnreadBytes)
        return CutOff(); // asks again without reading what it asked before
    m_head += chunk;
    for (qsizetype end = m_head.indexOf(kHeadEnd); end >= 0; end = m_head.indexOf(kHeadEnd)) {
        const qsizetype headBytes = end + qsizetype(sizeof(kHeadEnd)) - 1;
        if (AnnouncesBody(m_head.left(headBytes)))
            return CutOff();
        m_head.remove(0, headBytes);
        m_active = true;
    }
    if (m_head.size() > m_limits.mostHeadBytes)
        CutOff();
}

void GuardedConnection::PeriodEnded()
{
    // The HTTP server upgraded the connection, cutting what this watch had
    // connected to its socket: it is a WebSocket now and may stay open.
    if (!m_reading) {
        m_idle.stop();
        return;
    }
    if (!std::exchange(m_active, false))
        CutOff();
}

void GuardedConnection::CutOff()
{
    m_idle.stop();
    disconnect(m_reading);
    disconnect(m_writing);
    m_socket->abort();
}
