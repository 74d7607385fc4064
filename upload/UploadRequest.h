#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <utility>
#include <variant>

// An HTTP request to a service: a GET with the observation in the query, or
// a POST with a body (JSON, a form) and headers such as a bearer token.
struct HttpUploadRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body; // sent with Post only

    static HttpUploadRequest Get(QUrl url);

    bool operator==(const HttpUploadRequest&) const = default;
};

// A line exchange over TCP (APRS-IS): after connecting, each line is sent
// once the server has sent its next line (its greeting, then its answer to
// the line before); the connection closes after the last.
struct TcpLinesRequest {
    QString host;
    quint16 port = 0;
    QList<QByteArray> lines; // each without its line end

    bool operator==(const TcpLinesRequest&) const = default;
};

// What a target encodes an observation into and a sender sends. Each
// transport is one alternative (a database batch joins as another); a target
// produces the one it speaks and never sees the others.
using UploadRequest = std::variant<HttpUploadRequest, TcpLinesRequest>;

// The Qt request for an HTTP upload: no answer within `timeout` fails it.
QNetworkRequest UploadNetworkRequest(const HttpUploadRequest& request, std::chrono::milliseconds timeout);

// The request as a log line, every secret masked.
QString MaskedRequestText(const UploadRequest& request, const QStringList& secrets);
