// Serves the web pages for the browser test: a history database of the
// last eight days, one record a minute, and a live read each time a line
// "live <OutTemp>" comes on standard input, delivered from a thread of its
// own as the polling worker delivers it. Prints "port <n>" once it listens;
// ends at the end of its input.
#include "WebTestData.h"

#include "station/OleDate.h"
#include "store/ReadingSinks.h"
#include "web/WebEntry.h"
#include "web/WebService.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <QMetaObject>

#include <iostream>
#include <string>
#include <thread>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::cerr << "usage: web_page_server DATA_DIR\n";
        return 2;
    }
    const QDir folder(arguments[1]);
    const QString database = folder.filePath(QStringLiteral("Tallowfen.db"));
    constexpr int kDays = 8;
    constexpr int kRecords = kDays * 24 * 60;
    const double first = OleDate::AddSeconds(OleDate::Now(), -kDays * 86400.0);
    if (!WebTestData::FillHistory(database, first, kRecords)) {
        std::cerr << "web_page_server: cannot fill " << database.toStdString() << '\n';
        return 1;
    }

    WebServerOptions options;
    options.databasePath = database;
    options.settingsPath = folder.filePath(QStringLiteral("Main.ini"));
    options.status = [] { return QJsonObject{{QStringLiteral("ServiceRunning"), true}}; };
    options.consoleStatus = [] {
        return ConsoleStatus{ConsoleStatus::State::Connected, 0, QStringLiteral("Demo"),
                             QStringLiteral("127.0.0.1:45000")};
    };
    // As skyrilld starts it for --http 127.0.0.1:0, on a free port.
    ReadingSinks sinks;
    QString error;
    const auto service = StartWebService({QHostAddress(QHostAddress::LocalHost), 0}, options, sinks, error);
    if (!service) {
        std::cerr << "web_page_server: " << error.toStdString() << '\n';
        return 1;
    }
    std::cout << "port " << service->Port() << std::endl;

    std::thread input([&] {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (line.rfind("live ", 0) == 0) {
                sinks.LiveRead(WebTestData::LiveBlock(std::stof(line.substr(5))), QDateTime::currentDateTimeUtc());
                std::cout << "read" << std::endl;
            }
        }
        QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    const int result = QCoreApplication::exec();
    input.join();
    return result;
}
