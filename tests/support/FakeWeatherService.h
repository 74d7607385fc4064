#pragma once

#include "upload/UploadTarget.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <QUrl>

#include <functional>
#include <vector>

class QTcpSocket;

// A query decoded as a web server's script sees it: split at '&' and '=',
// '+' read as a space, then percent-decoded as UTF-8.
QList<QPair<QString, QString>> DecodeForm(const QByteArray& query);

// How the fake service answers one request.
struct FakeAnswer {
    enum class Kind { Reply, Hold, Drop };
    Kind kind = Kind::Reply;
    int status = 200;
    QByteArray body;

    static FakeAnswer Reply(int status, QByteArray body) { return {Kind::Reply, status, std::move(body)}; }
    // Never answers (the request stays in flight).
    static FakeAnswer Hold() { return {Kind::Hold, 0, {}}; }
    // Closes the connection without an answer, as a network outage does.
    static FakeAnswer Drop() { return {Kind::Drop, 0, {}}; }
    // What the service answers when it takes an upload, and when it refuses the credentials.
    static FakeAnswer Success(UploadTarget target);
    static FakeAnswer WrongPassword(UploadTarget target);

    bool operator==(const FakeAnswer&) const = default;
};

struct RecordedRequest {
    QByteArray method;
    QString path;
    QByteArray query; // as it came over the wire
    QList<QPair<QString, QString>> items;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    FakeAnswer answer; // what the service answered

    bool Has(const QString& name) const;
    QByteArray Header(const QByteArray& name) const; // ignoring the name's case
    QString Value(const QString& name) const;
};

// A small HTTP server on 127.0.0.1 and an ephemeral port that records every
// request and answers as told; by default as the service of its target
// does when it takes the upload. For CWOP it plays an APRS-IS server: a
// greeting, the login answered with the answer's body, then the packet.
// Runs on the thread that made it.
class FakeWeatherService : public QObject {
    Q_OBJECT

public:
    explicit FakeWeatherService(UploadTarget target);

    quint16 Port() const { return m_server.serverPort(); }
    // http://127.0.0.1:<port><path>
    QUrl Endpoint(const QString& path) const;

    void SetResponder(std::function<FakeAnswer(const RecordedRequest&)> responder);
    const std::vector<RecordedRequest>& Requests() const { return m_requests; }

Q_SIGNALS:
    void RequestArrived(int count);

private:
    void Accept();
    void Read(QTcpSocket* socket);
    void ReadLines(QTcpSocket* socket);
    // False when the connection was closed instead.
    static bool Answer(QTcpSocket* socket, const FakeAnswer& answer);

    QTcpServer m_server;
    std::function<FakeAnswer(const RecordedRequest&)> m_responder;
    std::vector<RecordedRequest> m_requests;
    // Plays an APRS-IS server (lines over TCP) instead of a web server.
    bool m_aprs = false;
};
