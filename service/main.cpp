#include "service/ServiceLog.h"
#include "service/ServiceProgram.h"

#include <QCoreApplication>
#include <QTextStream>

#include <variant>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // The name the data folder's link lock records, which the window and skyrill-cli show.
    QCoreApplication::setApplicationName(QStringLiteral("skyrilld"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const auto parsed = ServiceOptions::Parse(QCoreApplication::arguments(), out, err);
    if (const int* exitCode = std::get_if<int>(&parsed))
        return *exitCode;
    const auto& options = std::get<ServiceOptions>(parsed);
    ServiceLog log(options.logLevel);
    log.Route();
    return RunStationService(options, StationServiceEnvironment{}, log);
}
