#include "upload/TcpLinesSender.h"

#include <QTcpSocket>

#include <utility>

namespace {

// A server's lines worth keeping are a greeting and a login answer.
constexpr qsizetype kLongestReceived = 4096;

} // namespace

TcpLinesSender::TcpLinesSender(std::chrono::milliseconds timeout) : m_timeout(timeout)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this,
            [this] { Finish(false, QStringLiteral("No answer within %1 s").arg(m_timeout.count() / 1000.0)); });
}

TcpLinesSender::~TcpLinesSender()
{
    // A line arriving while the sender goes must not reach its caller.
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

void TcpLinesSender::Send(const UploadRequest& request, Answered answered)
{
    m_request = std::get<TcpLinesRequest>(request);
    m_answered = std::move(answered);
    m_nextLine = 0;
    m_received.clear();
    m_socket = std::make_unique<QTcpSocket>();
    connect(m_socket.get(), &QTcpSocket::readyRead, this, &TcpLinesSender::Read);
    connect(m_socket.get(), &QTcpSocket::errorOccurred, this, [this] { Finish(false, m_socket->errorString()); });
    m_deadline.start(m_timeout);
    m_socket->connectToHost(m_request.host, m_request.port);
}

bool TcpLinesSender::Busy() const
{
    return static_cast<bool>(m_answered);
}

void TcpLinesSender::Read()
{
    while (m_socket && m_socket->canReadLine()) {
        const QByteArray line = m_socket->readLine();
        if (m_received.size() < kLongestReceived)
            m_received += line;
        if (m_nextLine >= m_request.lines.size())
            continue;
        m_socket->write(m_request.lines[m_nextLine++] + "\r\n");
        if (m_nextLine == m_request.lines.size()) {
            m_socket->flush();
            m_socket->disconnectFromHost(); // writes what is buffered, then closes
            Finish(true, {});
        }
    }
}

void TcpLinesSender::Finish(bool answered, const QString& error)
{
    if (!m_answered)
        return;
    m_deadline.stop();
    UploadReply reply;
    reply.answered = answered;
    reply.body = m_received;
    reply.transportError = error;
    if (!answered && m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    std::exchange(m_answered, nullptr)(reply);
}
