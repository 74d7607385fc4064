#include "app/shell/CopyDataChannel.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

namespace {

constexpr qsizetype kHeaderSize = 4;
// A running copy answers at once; this only ends the wait for one that hangs.
constexpr int kAskTimeoutMs = 3000;

} // namespace

CopyDataChannel::CopyDataChannel(QObject* parent) : QObject(parent), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &CopyDataChannel::OnNewConnection);
}

CopyDataChannel::~CopyDataChannel() = default;

bool CopyDataChannel::Listen(const QString& directory, const QString& name)
{
    const QString path = ServerPath(directory, name);
    // Only one copy runs (the single-instance lock is held), so a socket left
    // at this path belongs to a copy that died.
    QLocalServer::removeServer(path);
    return m_server->listen(path);
}

void CopyDataChannel::Close()
{
    m_server->close();
}

QString CopyDataChannel::ServerPath(const QString& directory, const QString& name)
{
    return QDir(directory).filePath(name);
}

CopyDataChannel::ReceivedMessage CopyDataChannel::FirstMessage(QByteArrayView received)
{
    using Status = ReceivedMessage::Status;
    if (received.size() < kHeaderSize)
        return {};
    const quint32 size = qFromLittleEndian<quint32>(received.data());
    if (size > kMaxBlockSize)
        return {Status::TooLarge, 0, {}};
    if (received.size() < kHeaderSize + qsizetype{size})
        return {}; // the rest is still on its way
    return {Status::Complete, kHeaderSize + qsizetype{size}, received.sliced(kHeaderSize, size)};
}

QString CopyDataChannel::BlockText(QByteArrayView block)
{
    QString text;
    const qsizetype characters = block.size() / 2;
    text.reserve(characters);
    for (qsizetype i = 0; i < characters; ++i) {
        const auto unit = qFromLittleEndian<quint16>(block.data() + 2 * i);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

QByteArray CopyDataChannel::Message(QByteArrayView block)
{
    QByteArray message(kHeaderSize, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(block.size()), message.data());
    message.append(block.data(), block.size());
    return message;
}

bool CopyDataChannel::AskToShow(const QString& directory, const QString& name)
{
    QLocalSocket socket;
    socket.connectToServer(ServerPath(directory, name));
    if (!socket.waitForConnected(kAskTimeoutMs))
        return false;
    socket.write(Message({}));
    const bool sent = socket.waitForBytesWritten(kAskTimeoutMs) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    return sent;
}

void CopyDataChannel::OnNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadMessages(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        ReadMessages(socket);
    }
}

void CopyDataChannel::ReadMessages(QLocalSocket* socket)
{
    using Status = ReceivedMessage::Status;
    for (;;) {
        const QByteArray received = socket->peek(kHeaderSize + kMaxBlockSize);
        const ReceivedMessage message = FirstMessage(received);
        if (message.status == Status::Incomplete)
            return;
        if (message.status == Status::TooLarge) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        socket->skip(message.size);
        if (message.block.isEmpty()) // shows no text, brings the window forward
            QMetaObject::invokeMethod(this, &CopyDataChannel::showRequested, Qt::QueuedConnection);
        else
            Queue(BlockText(message.block));
    }
}

void CopyDataChannel::Queue(const QString& text)
{
    m_pending.append(text);
    QMetaObject::invokeMethod(this, &CopyDataChannel::Deliver, Qt::QueuedConnection);
}

void CopyDataChannel::Deliver()
{
    if (m_delivering)
        return; // the delivery under way hands this text on after the one it shows
    m_delivering = true;
    while (!m_pending.isEmpty())
        Q_EMIT textReceived(m_pending.takeFirst());
    m_delivering = false;
}
