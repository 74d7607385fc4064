#include "service/ServiceProgram.h"

#include "service/DemoConsole.h"
#include "service/ServiceLog.h"
#include "service/ServiceWeb.h"
#include "service/SystemdNotify.h"
#include "service/TerminationSignals.h"
#include "settings/DataDirectory.h"
#include "store/CBrelvaneDoc.h"
#include "web/WebEntry.h"
#include "web/WebService.h"

#include <QCoreApplication>
#include <QDir>

#include <memory>
#include <optional>

int RunStationService(const ServiceOptions& options, StationServiceEnvironment environment, ServiceLog& log)
{
    // Signals that come while the service starts are taken up once the loop runs.
    TerminationSignals signals(TerminationSignals::HangUp::Reloads);
    QString dataDir = options.dataDir.isEmpty() ? DataDirectory::DefaultPath() : options.dataDir;
    std::optional<DemoConsole> demo;
    if (options.demo) {
        demo.emplace();
        if (!demo->Start()) {
            log.Write(LogLevel::Error, "demo", QStringLiteral("the simulated console cannot listen on loopback"));
            return ServiceOptions::kExitFailure;
        }
        demo->Configure(environment.link, environment.discovery);
        environment.loopbackOnly = true;
        if (options.dataDir.isEmpty())
            dataDir = DemoConsole::DemoDataDirectory();
        // The demo keeps even the upload passwords' key in its own folder.
        environment.keyFilePath = QDir(dataDir).filePath(QStringLiteral("upload-passwords.key"));
        demo->PrepareDataFolder(dataDir);
    }

    StationService service(dataDir, {options.console, options.bindAddress}, std::move(environment), log);
    if (!service.Start())
        return ServiceOptions::kExitFailure;
    std::unique_ptr<WebService> web;
    if (options.http) {
        QString error;
        web = StartWebService(*options.http, ServiceWebOptions(service), service.Document()->Sinks(), error);
        if (!web) {
            log.Write(LogLevel::Error, "web",
                      QStringLiteral("cannot listen at %1:%2: %3")
                          .arg(options.http->address.toString())
                          .arg(options.http->port)
                          .arg(error));
            service.Stop();
            return ServiceOptions::kExitFailure;
        }
        log.Write(LogLevel::Info, "web", QStringLiteral("the web page is at %1").arg(web->Url()));
    }

    SystemdNotify systemd;
    QObject::connect(&signals, &TerminationSignals::terminationRequested, &signals, [&] {
        log.Write(LogLevel::Info, "service", QStringLiteral("stopping"));
        systemd.Stopping();
        QCoreApplication::quit();
    });
    QObject::connect(&signals, &TerminationSignals::reloadRequested, &signals, [&] { service.Reload(); });
    systemd.Ready();
    systemd.Status(QStringLiteral("running for %1").arg(QDir::toNativeSeparators(service.DataDir())));
    QCoreApplication::exec();
    web.reset(); // it reads the service's state
    service.Stop();
    log.Write(LogLevel::Info, "service", QStringLiteral("stopped"));
    return ServiceOptions::kExitOk;
}
