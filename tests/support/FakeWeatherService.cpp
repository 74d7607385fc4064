#include "FakeWeatherService.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <algorithm>

QList<QPair<QString, QString>> DecodeForm(const QByteArray& query)
{
    QList<QPair<QString, QString>> items;
    for (const QByteArray& part : query.split('&')) {
        if (part.isEmpty())
            continue;
        const qsizetype equals = part.indexOf('=');
        const auto decode = [](QByteArray text) { return QUrl::fromPercentEncoding(text.replace('+', ' ')); };
        if (equals < 0)
            items.append({decode(part), QString()});
        else
            items.append({decode(part.left(equals)), decode(part.mid(equals + 1))});
    }
    return items;
}

bool RecordedRequest::Has(const QString& name) const
{
    return std::any_of(items.begin(), items.end(), [&](const auto& item) { return item.first == name; });
}

QByteArray RecordedRequest::Header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QString RecordedRequest::Value(const QString& name) const
{
    for (const auto& item : items) {
        if (item.first == name)
            return item.second;
    }
    return {};
}

FakeAnswer FakeAnswer::Success(UploadTarget target)
{
    switch (target) {
    case UploadTarget::Weathercloud: return Reply(200, "200");
    case UploadTarget::WeatherBug: return Reply(200, "Successfully Received QueryString Data");
    case UploadTarget::PwsWeather: return Reply(200, R"({"success":true})");
    case UploadTarget::MetOfficeWow: return Reply(200, "{}");
    case UploadTarget::Windy: return Reply(200, "SUCCESS");
    case UploadTarget::Awekas: return Reply(200, "OK");
    case UploadTarget::OpenWeatherMap: return Reply(204, "");
    case UploadTarget::Cwop: return Reply(0, "# logresp CW0003 unverified, server FAKE");
    default: return Reply(200, "success\n");
    }
}

FakeAnswer FakeAnswer::WrongPassword(UploadTarget target)
{
    switch (target) {
    case UploadTarget::Weathercloud: return Reply(200, "401");
    case UploadTarget::WeatherBug: return Reply(200, "Invalid Key or Publisher ID");
    case UploadTarget::PwsWeather:
        return Reply(401, R"({"error":{"code":"AUTH_FAILED","description":"Invalid station ID or API key"}})");
    case UploadTarget::MetOfficeWow: return Reply(403, "Invalid site authentication key");
    case UploadTarget::Windy: return Reply(401, R"({"error":"Unauthorized: invalid station password"})");
    case UploadTarget::Awekas: return Reply(200, "Benutzer/Passwort Fehler");
    case UploadTarget::OpenWeatherMap: return Reply(401, R"({"cod":401,"message":"Invalid API key."})");
    case UploadTarget::Cwop: return Reply(0, "# Login by user CW0003 not allowed");
    default: return Reply(401, "INVALIDPASSWORDID|Password or key and/or id are incorrect\n");
    }
}

FakeWeatherService::FakeWeatherService(UploadTarget target)
    : m_responder([target](const RecordedRequest&) { return FakeAnswer::Success(target); })
    , m_aprs(target == UploadTarget::Cwop)
{
    connect(&m_server, &QTcpServer::newConnection, this, &FakeWeatherService::Accept);
    m_server.listen(QHostAddress::LocalHost, 0);
}

QUrl FakeWeatherService::Endpoint(const QString& path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(Port());
    url.setPath(path);
    return url;
}

void FakeWeatherService::SetResponder(std::function<FakeAnswer(const RecordedRequest&)> responder)
{
    m_responder = std::move(responder);
}

void FakeWeatherService::Accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        if (m_aprs) {
            socket->write("# skyrill fake APRS-IS\r\n");
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { ReadLines(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            continue;
        }
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

// Requests, with a body when they carry a Content-Length, possibly several on
// one kept-alive connection.
void FakeWeatherService::Read(QTcpSocket* socket)
{
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    for (qsizetype end = buffer.indexOf("\r\n\r\n"); end >= 0; end = buffer.indexOf("\r\n\r\n")) {
        QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> requestLine = lines.takeFirst().trimmed().split(' ');
        RecordedRequest request;
        for (const QByteArray& line : lines) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        const qsizetype length = request.Header("Content-Length").toLongLong();
        if (buffer.size() < end + 4 + length)
            break; // the rest of the body is still on its way
        request.body = buffer.mid(end + 4, length);
        buffer.remove(0, end + 4 + length);
        if (requestLine.size() < 2)
            continue;
        request.method = requestLine[0];
        const QByteArray target = requestLine[1];
        const qsizetype question = target.indexOf('?');
        request.path = QString::fromUtf8(question < 0 ? target : target.left(question));
        request.query = question < 0 ? QByteArray() : target.mid(question + 1);
        request.items = DecodeForm(request.query);
        request.answer = m_responder(request);
        m_requests.push_back(request);
        const bool open = Answer(socket, request.answer);
        Q_EMIT RequestArrived(static_cast<int>(m_requests.size()));
        if (!open)
            return;
    }
    socket->setProperty("buffer", buffer);
}

// APRS-IS: the login line, answered as told, then the packet; one recorded
// request per connection, the login as its query and the packet as its body.
void FakeWeatherService::ReadLines(QTcpSocket* socket)
{
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine().trimmed();
        if (!socket->property("loggedIn").toBool()) {
            socket->setProperty("loggedIn", true);
            RecordedRequest request;
            request.method = "APRS";
            request.query = line;
            request.answer = m_responder(request);
            m_requests.push_back(request);
            if (request.answer.kind == FakeAnswer::Kind::Drop) {
                socket->abort();
                return;
            }
            if (request.answer.kind == FakeAnswer::Kind::Reply)
                socket->write(request.answer.body + "\r\n");
            socket->setProperty("request", static_cast<qulonglong>(m_requests.size() - 1));
        } else {
            m_requests[socket->property("request").toULongLong()].body = line;
        }
        Q_EMIT RequestArrived(static_cast<int>(m_requests.size()));
    }
}

bool FakeWeatherService::Answer(QTcpSocket* socket, const FakeAnswer& answer)
{
    switch (answer.kind) {
    case FakeAnswer::Kind::Hold: return true;
    case FakeAnswer::Kind::Drop: socket->abort(); return false;
    case FakeAnswer::Kind::Reply: break;
    }
    QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\n"
        + "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(answer.body.size())
        + "\r\nConnection: keep-alive\r\n\r\n" + answer.body;
    socket->write(response);
    return true;
}
