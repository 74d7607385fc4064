#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QLocalServer;
class QLocalSocket;

// Lets another program of the same user hand the running program a line of
// text to show. The channel is a local socket named after "rv5160", open to
// the user only. A message is the length of a data block (four bytes, low byte
// first) followed by the block; the block is UTF-16 text, read up to its first
// NUL and never beyond its stated length. A message without a block asks the
// program to come to the front: a second copy sends it before it ends.
// Texts and requests are handed on one after the
// other from the event loop, never from inside a read: whoever shows a text
// may run an event loop of its own, in which the sender's connection can end
// and be deleted.
class CopyDataChannel : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kName = "rv5160";
    // Larger blocks are refused and their connection dropped.
    static constexpr quint32 kMaxBlockSize = 64 * 1024;

    explicit CopyDataChannel(QObject* parent = nullptr);
    ~CopyDataChannel() override;

    // directory: where the socket lives; the user's runtime directory in the
    // program. name: the channel's, one per data folder (see SingleInstanceLock).
    bool Listen(const QString& directory, const QString& name = QLatin1String(kName));
    void Close();

    static QString ServerPath(const QString& directory, const QString& name = QLatin1String(kName));

    // The first message in what a connection has sent so far.
    struct ReceivedMessage {
        enum class Status { Incomplete, Complete, TooLarge };
        Status status = Status::Incomplete;
        qsizetype size = 0;   // bytes the message takes, its length included
        QByteArrayView block; // inside the bytes it was read from
    };
    static ReceivedMessage FirstMessage(QByteArrayView received);
    // The text a data block carries: at most size / 2 characters, up to the first NUL.
    static QString BlockText(QByteArrayView block);
    // One message as a sender writes it.
    static QByteArray Message(QByteArrayView block);
    // Asks the copy whose channel is in the directory to come to the front;
    // false when no channel takes the request.
    static bool AskToShow(const QString& directory, const QString& name = QLatin1String(kName));

Q_SIGNALS:
    void textReceived(const QString& text);
    void showRequested();

private:
    void OnNewConnection();
    void ReadMessages(QLocalSocket* socket);
    void Queue(const QString& text);
    void Deliver();

    QLocalServer* m_server;
    QStringList m_pending; // read, not yet handed on
    bool m_delivering = false;
};
