#pragma once

#include "web/ApiError.h"

#include <QByteArray>
#include <QJsonObject>

// One answer of the web server before the headers every answer carries.
struct HttpReply {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QByteArray cacheControl = "no-store"; // live values and pages change; only fixed files are kept

    static HttpReply Json(const QJsonObject& object, int status = 200);
    // {"error": message, "parameter": name (only when one is at fault)}
    static HttpReply Error(const ApiError& error);
};
