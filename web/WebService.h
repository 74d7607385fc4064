#pragma once

#include "web/WebServerOptions.h"

#include <QString>
#include <QThread>

#include <memory>

class LiveReadings;
class ReadingSink;

// The web page and JSON API on a thread of their own: the HTTP server, its
// WebSocket clients and its database connection all live there, so neither
// a slow client nor a long history answer holds up the live reads or the
// downloads. Stop(), or destruction, ends the thread.
class WebService {
public:
    explicit WebService(WebServerOptions options);
    ~WebService();
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    // Listens where the options say; false with the reason when it cannot.
    bool Start(QString& error);
    void Stop();

    // The port listened on (the one chosen when the options asked for 0).
    quint16 Port() const { return m_port; }
    // "http://127.0.0.1:8080/", for the log.
    QString Url() const;

    // What to add to the program's reading sinks: each live read reaches the pages through it.
    std::shared_ptr<ReadingSink> Sink() const;

private:
    const WebServerOptions m_options;
    const std::shared_ptr<LiveReadings> m_live;
    QThread m_thread;
    quint16 m_port = 0;
};
