#pragma once

#include "texts/ConsoleStatus.h"
#include "web/LiveSnapshot.h"
#include "web/RequestLimits.h"

#include <QHostAddress>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

// Where the web server listens and what it reads. The functions are called
// on the server's own thread: they must be safe from any thread and quick.
struct WebServerOptions {
    QHostAddress address = QHostAddress::LocalHost;
    quint16 port = 0;                             // 0: a free port, which Port() then tells (tests)
    QString databasePath;                         // the history database, read through a connection of the server's own
    QString settingsPath;                         // Main.ini: the interface language of the pages
    std::function<QJsonObject()> status;          // /api/status
    std::function<ConsoleStatus()> consoleStatus; // the console's state, as the window's status bar says it
    // The program's last live read before the server started, so that the
    // pages show it at once rather than after the next read.
    std::function<std::optional<LiveSnapshot>()> lastLiveRead;
    RequestLimits limits;
};
