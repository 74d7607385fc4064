#include "web/WebService.h"

#include "web/LiveReadings.h"
#include "web/WebServer.h"

#include <QObject>

WebService::WebService(WebServerOptions options)
    : m_options(std::move(options))
    , m_live(std::make_shared<LiveReadings>())
{
    m_thread.setObjectName(QStringLiteral("web server"));
}

WebService::~WebService()
{
    Stop();
}

bool WebService::Start(QString& error)
{
    m_thread.start();
    // The server is made on its thread, so that its sockets belong there; it
    // goes when the thread's loop ends.
    auto* starter = new QObject;
    starter->moveToThread(&m_thread);
    bool listening = false;
    QMetaObject::invokeMethod(
        starter,
        [&] {
            starter->deleteLater();
            auto* server = new WebServer(m_options, m_live);
            QObject::connect(&m_thread, &QThread::finished, server, &QObject::deleteLater);
            listening = server->Listen(error);
            m_port = server->Port();
            if (!listening)
                delete server;
        },
        Qt::BlockingQueuedConnection);
    if (!listening)
        Stop();
    return listening;
}

void WebService::Stop()
{
    m_thread.quit();
    m_thread.wait();
}

QString WebService::Url() const
{
    const QString host = m_options.address.protocol() == QAbstractSocket::IPv6Protocol
        ? QStringLiteral("[%1]").arg(m_options.address.toString())
        : m_options.address.toString();
    return QStringLiteral("http://%1:%2/").arg(host).arg(m_port);
}

std::shared_ptr<ReadingSink> WebService::Sink() const
{
    return m_live;
}
