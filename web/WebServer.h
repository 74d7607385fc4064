#pragma once

#include "texts/InterfaceTexts.h"
#include "web/WebServerOptions.h"

#include <QHttpServer>
#include <QJsonObject>
#include <QObject>
#include <QTimer>
#include <QWebSocket>

#include <memory>
#include <vector>

class LiveReadings;
class RequestGuard;
struct LiveSnapshot;
struct HttpReply;

// The HTTP server and its WebSocket clients. Lives on the web server's own
// thread (WebService) with everything it owns, so that no client, however
// slow, holds up the polling worker: the worker only drops each live read
// into LiveReadings, and this object takes it from there.
class WebServer : public QObject {
    Q_OBJECT
public:
    WebServer(WebServerOptions options, std::shared_ptr<LiveReadings> live);
    ~WebServer() override;

    // False with the reason when the address cannot be listened on.
    bool Listen(QString& error);
    quint16 Port() const;

private:
    void Dispatch(const QHttpServerRequest& request, QHttpServerResponder&& responder);
    static void Write(const HttpReply& reply, QHttpServerResponder& responder);
    HttpReply Answer(const QHttpServerRequest& request);
    HttpReply Live();
    HttpReply Records() const;
    HttpReply Status() const;
    HttpReply History(const QHttpServerRequest& request) const;
    bool HostAllowed(const QHttpServerRequest& request) const;

    void TakeWebSocket();
    // Lets a socket that disconnected go.
    void Forget(QWebSocket* socket);
    void LiveReadArrived();
    void CheckConsoleState();
    // The live answer of the newest read, built once a read (every request
    // and WebSocket of that read gets the same bytes); empty before any read.
    const QByteArray& CurrentLiveAnswer();
    void RefreshLiveAnswer(const LiveSnapshot& live);
    void Broadcast(const QByteArray& message);

    const WebServerOptions m_options;
    const std::shared_ptr<LiveReadings> m_live;
    InterfaceTexts m_texts;
    QByteArray m_dashboard;
    QByteArray m_graphs;
    QHttpServer m_http;
    RequestGuard* m_listener = nullptr; // owned by m_http
    std::vector<std::unique_ptr<QWebSocket>> m_sockets;
    QTimer m_consoleCheck;
    QJsonObject m_lastConsole;
    QByteArray m_liveAnswer;
};
