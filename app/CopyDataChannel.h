#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>

#include <optional>

class QLocalServer;
class QLocalSocket;

// Lets another program of the same user hand the running program a line of
// text to show. The channel is a local socket named after "rv5160", open to
// the user only. A message is the length of a data block (four bytes, low byte
// first) followed by the block; the block is UTF-16 text, read up to its first
// NUL and never beyond its stated length.
class CopyDataChannel : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kName = "rv5160";
    // Larger blocks are refused and their connection dropped.
    static constexpr quint32 kMaxBlockSize = 64 * 1024;

    explicit CopyDataChannel(QObject* parent = nullptr);
    ~CopyDataChannel() override;

    // directory: where the socket lives; the user's runtime directory in the program.
    bool Listen(const QString& directory);
    void Close();

    static QString ServerPath(const QString& directory);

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

Q_SIGNALS:
    void textReceived(const QString& text);

private:
    void OnNewConnection();
    void ReadMessages(QLocalSocket* socket);

    QLocalServer* m_server;
};
