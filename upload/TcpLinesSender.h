#pragma once

#include "upload/UploadSender.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

class QTcpSocket;

// Sends line exchanges over TCP (APRS-IS): connect, then each line after
// the server's next line, then close. The reply's body is every line the
// server sent; `answered` is set once the last line is written. No answer
// within the timeout, a refused connection or a server that closes early
// is a reply without an answer.
class TcpLinesSender : public QObject, public UploadSender {
    Q_OBJECT

public:
    explicit TcpLinesSender(std::chrono::milliseconds timeout);
    ~TcpLinesSender() override;

    void Send(const UploadRequest& request, Answered answered) override;
    bool Busy() const override;

private:
    void Read();
    void Finish(bool answered, const QString& error);

    const std::chrono::milliseconds m_timeout;
    TcpLinesRequest m_request;
    qsizetype m_nextLine = 0;
    QByteArray m_received;
    Answered m_answered;
    QTimer m_deadline;
    // Last: destroyed first, while what its signals reach still exists.
    std::unique_ptr<QTcpSocket> m_socket;
};
