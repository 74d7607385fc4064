#include "web/WebServer.h"

#include "settings/MainIni.h"
#include "settings/PrivateProfile.h"
#include "store/DatabaseError.h"
#include "store/ReadOnlyHistory.h"
#include "web/HistoryAnswer.h"
#include "web/HistoryRequest.h"
#include "web/HttpReply.h"
#include "web/LiveAnswer.h"
#include "web/LiveReadings.h"
#include "web/ReportAnswer.h"
#include "web/RequestGuard.h"
#include "web/WebPages.h"

#include <algorithm>

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QUrl>

#include <chrono>

namespace {

// Scripts, styles, pictures and connections from this server alone; no
// inline script, no frame, no form, no plug-in.
constexpr const char* kContentSecurityPolicy
    = "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; connect-src 'self'; "
      "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

// How often the console's state is looked at, to tell the pages when the
// console falls silent (no live read comes to say it then).
constexpr std::chrono::seconds kConsoleCheck{5};

ConsoleStatus ConsoleNow(const WebServerOptions& options)
{
    return options.consoleStatus ? options.consoleStatus() : ConsoleStatus{};
}

QString HostOf(const QString& hostAndPort)
{
    const QUrl url(QStringLiteral("http://") + hostAndPort);
    return url.host();
}

QByteArray HeaderValue(const QHttpServerRequest& request, const QByteArray& name)
{
    for (const auto& [key, value] : request.headers())
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

} // namespace

WebServer::WebServer(WebServerOptions options, std::shared_ptr<LiveReadings> live)
    : m_options(std::move(options))
    , m_live(std::move(live))
{
    m_texts.Load(PrivateProfile::ReadString(m_options.settingsPath, MainIni::kLanguageSection, MainIni::kLanguageKey));
    m_dashboard = WebPages::Dashboard(m_texts);
    m_graphs = WebPages::Graphs(m_texts);
    m_http.setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        Dispatch(request, std::move(responder));
    });
    // Qt hands a WebSocket handshake over only on a path with a route whose
    // handler writes nothing; a plain request there is told to upgrade.
    m_http.route(QStringLiteral("/ws"), [](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        if (HeaderValue(request, "Upgrade").compare("websocket", Qt::CaseInsensitive) != 0)
            Write(HttpReply::Error({426, QString(), QStringLiteral("a WebSocket: ask with Upgrade: websocket")}),
                  responder);
    });
    connect(&m_http, &QAbstractHttpServer::newWebSocketConnection, this, &WebServer::TakeWebSocket);
    m_live->SetListener([this] { QMetaObject::invokeMethod(this, &WebServer::LiveReadArrived, Qt::QueuedConnection); });
    m_consoleCheck.setInterval(kConsoleCheck);
    connect(&m_consoleCheck, &QTimer::timeout, this, &WebServer::CheckConsoleState);
}

WebServer::~WebServer()
{
    m_live->SetListener({}); // no notice may be posted to this object once it goes
}

bool WebServer::Listen(QString& error)
{
    m_listener = new RequestGuard(m_options.limits, &m_http);
    if (!m_listener->listen(m_options.address, m_options.port)) {
        error = m_listener->errorString();
        return false;
    }
    m_http.bind(m_listener);
    m_lastConsole = ConsoleAnswer(ConsoleNow(m_options), m_texts);
    m_consoleCheck.start();
    return true;
}

quint16 WebServer::Port() const
{
    return m_listener ? m_listener->serverPort() : 0;
}

void WebServer::Dispatch(const QHttpServerRequest& request, QHttpServerResponder&& responder)
{
    Write(Answer(request), responder);
}

void WebServer::Write(const HttpReply& reply, QHttpServerResponder& responder)
{
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    responder.writeHeader("Content-Type", reply.contentType);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeHeader("Cache-Control", reply.cacheControl);
    responder.writeHeader("Content-Security-Policy", kContentSecurityPolicy);
    responder.writeHeader("X-Content-Type-Options", "nosniff");
    responder.writeHeader("X-Frame-Options", "DENY");
    responder.writeHeader("Referrer-Policy", "no-referrer");
    if (reply.status == 405)
        responder.writeHeader("Allow", "GET");
    responder.writeBody(reply.body);
}

HttpReply WebServer::Answer(const QHttpServerRequest& request)
{
    if (!HostAllowed(request))
        return HttpReply::Error({421, QString(), QStringLiteral("this server does not answer for that host name")});
    if (request.method() != QHttpServerRequest::Method::Get)
        return HttpReply::Error({405, QString(), QStringLiteral("only GET: nothing here can be changed")});
    const QString path = request.url().path();
    if (path == QStringLiteral("/"))
        return {200, "text/html; charset=utf-8", m_dashboard};
    if (path == QStringLiteral("/graphs"))
        return {200, "text/html; charset=utf-8", m_graphs};
    if (path == QStringLiteral("/api/live"))
        return Live();
    if (path == QStringLiteral("/api/records"))
        return Records();
    if (path == QStringLiteral("/api/status"))
        return Status();
    if (path == QStringLiteral("/api/history"))
        return History(request);
    if (const QString reports = QStringLiteral("/api/reports/"); path.startsWith(reports))
        return ReportAnswer(path.mid(reports.size()), request.query(), m_options.databasePath);
    QByteArray contentType;
    if (const QByteArray asset = WebPages::Asset(path, contentType); !asset.isEmpty())
        return {200, contentType, asset, "max-age=3600"};
    return HttpReply::Error({404, QString(), QStringLiteral("no such page")});
}

// A page on another site can make the browser ask a name it controls that
// resolves to this computer; on loopback, only loopback names are answered.
bool WebServer::HostAllowed(const QHttpServerRequest& request) const
{
    if (!m_options.address.isLoopback())
        return true;
    const QString host = HostOf(QString::fromLatin1(HeaderValue(request, "Host")));
    return host == QStringLiteral("localhost") || QHostAddress(host).isLoopback();
}

HttpReply WebServer::Live()
{
    const QByteArray& answer = CurrentLiveAnswer();
    if (answer.isEmpty())
        return HttpReply::Json({{QStringLiteral("error"), QStringLiteral("no live values read yet")},
                                {QStringLiteral("Console"), ConsoleAnswer(ConsoleNow(m_options), m_texts)}},
                               503);
    return {200, "application/json", answer};
}

HttpReply WebServer::Records() const
{
    const auto live = m_live->Latest();
    if (!live)
        return HttpReply::Error({503, QString(), QStringLiteral("no live values read yet")});
    return HttpReply::Json(RecordsAnswer(*live));
}

HttpReply WebServer::Status() const
{
    if (!m_options.status)
        return HttpReply::Error({503, QString(), QStringLiteral("no status")});
    return HttpReply::Json(m_options.status());
}

HttpReply WebServer::History(const QHttpServerRequest& request) const
{
    const auto parsed = HistoryRequest::Parse(request.query(), QDateTime::currentDateTime());
    if (const ApiError* error = std::get_if<ApiError>(&parsed))
        return HttpReply::Error(*error);
    try {
        // A connection per request: a repair puts a new file in the old one's place.
        ReadOnlyHistory history(m_options.databasePath);
        // The console's units as the last live read has them, as the dashboard shows them.
        const auto live = m_live->Latest();
        const auto answer = HistoryAnswer(history, std::get<HistoryRequest>(parsed),
                                          live ? std::optional(live->block.Params) : std::nullopt);
        if (const ApiError* error = std::get_if<ApiError>(&answer))
            return HttpReply::Error(*error);
        const HistoryBody& body = std::get<HistoryBody>(answer);
        return {200, body.contentType, body.body};
    } catch (const DatabaseError&) {
        // The engine's text may name the file's path: the answer does not.
        return HttpReply::Error(
            {503, QString(),
             QStringLiteral("the history database cannot be read now (missing, damaged or being repaired)")});
    }
}

void WebServer::TakeWebSocket()
{
    while (m_http.hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = m_http.nextPendingWebSocketConnection();
        const QUrl origin(socket->origin());
        const QUrl asked = socket->requestUrl();
        // Any other site's page could open a WebSocket here: only our own pages may.
        const bool ownPage
            = socket->origin().isEmpty() || (origin.host() == asked.host() && origin.port(80) == asked.port(80));
        if (asked.path() != QStringLiteral("/ws") || !ownPage) {
            // Deleted once its loop is back: the closing handshake still uses it.
            QWebSocket* refused = socket.release();
            refused->close(QWebSocketProtocol::CloseCodePolicyViolated);
            refused->deleteLater();
            continue;
        }
        QWebSocket* raw = socket.get();
        connect(raw, &QWebSocket::disconnected, this, [this, raw] { Forget(raw); });
        if (const QByteArray& answer = CurrentLiveAnswer(); !answer.isEmpty())
            raw->sendTextMessage(QString::fromUtf8(answer));
        m_sockets.push_back(std::move(socket));
    }
}

void WebServer::Forget(QWebSocket* socket)
{
    // Called from the socket's own signal: it may be deleted only once that returns.
    const auto held = std::find_if(m_sockets.begin(), m_sockets.end(),
                                   [socket](const auto& candidate) { return candidate.get() == socket; });
    if (held == m_sockets.end())
        return;
    held->release()->deleteLater();
    m_sockets.erase(held);
}

void WebServer::LiveReadArrived()
{
    if (const auto live = m_live->Take()) {
        RefreshLiveAnswer(*live);
        Broadcast(m_liveAnswer);
    }
}

const QByteArray& WebServer::CurrentLiveAnswer()
{
    // A read whose notice is still on its way is answered already.
    if (m_liveAnswer.isEmpty())
        if (const auto live = m_live->Latest())
            RefreshLiveAnswer(*live);
    return m_liveAnswer;
}

void WebServer::RefreshLiveAnswer(const LiveSnapshot& live)
{
    const QJsonObject answer = LiveAnswer(live, ConsoleNow(m_options), m_texts);
    m_lastConsole = answer[QStringLiteral("Console")].toObject();
    m_liveAnswer = QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

void WebServer::CheckConsoleState()
{
    const QJsonObject console = ConsoleAnswer(ConsoleNow(m_options), m_texts);
    if (console == m_lastConsole)
        return;
    m_lastConsole = console;
    if (const auto live = m_live->Latest()) {
        RefreshLiveAnswer(*live);
        Broadcast(m_liveAnswer);
    } else {
        Broadcast(QJsonDocument(QJsonObject{{QStringLiteral("Console"), console}}).toJson(QJsonDocument::Compact));
    }
}

void WebServer::Broadcast(const QByteArray& message)
{
    const QString text = QString::fromUtf8(message);
    std::vector<QWebSocket*> stalled;
    for (const auto& socket : m_sockets) {
        if (socket->bytesToWrite() > m_options.limits.mostUnreadBytes)
            stalled.push_back(socket.get());
        else
            socket->sendTextMessage(text);
    }
    for (QWebSocket* socket : stalled)
        socket->abort(); // its disconnected signal removes it
}
