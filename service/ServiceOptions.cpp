#include "service/ServiceOptions.h"

#include "service/StartOptions.h"

#include <QCommandLineParser>

namespace {

const QString kProgram = QStringLiteral("skyrilld");

int Refuse(QTextStream& err, const QString& why)
{
    err << kProgram << ": " << why << '\n';
    err.flush();
    return ServiceOptions::kExitUsage;
}

} // namespace

std::variant<ServiceOptions, int> ServiceOptions::Parse(const QStringList& arguments, QTextStream& out,
                                                        QTextStream& err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The station service of Skyrill for WiFi: keeps the console read, its history downloaded "
                       "and the uploads sent, with no window."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDir = StartOptions::DataDir();
    const QCommandLineOption console = StartOptions::Console();
    const QCommandLineOption bind(QStringLiteral("bind"),
                                  QStringLiteral("Look for consoles from the local address <address> (by default "
                                                 "the one the window last searched from)."),
                                  QStringLiteral("address"));
    const QCommandLineOption demo = StartOptions::Demo();
    const QCommandLineOption logLevel(
        QStringLiteral("log-level"),
        QStringLiteral("Log events of <level> and above: error, warning, info (the default) or debug."),
        QStringLiteral("level"), QStringLiteral("info"));
    const QCommandLineOption http(
        QStringLiteral("http"),
        QStringLiteral("Serve the web page and JSON API at <address:port>: 127.0.0.1:8080 for this computer alone, "
                       "0.0.0.0:8080 for every network it is on (off unless given)."),
        QStringLiteral("address:port"));
    parser.addOptions({dataDir, console, bind, demo, logLevel, http});

    if (!parser.parse(arguments))
        return Refuse(err, parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        out << parser.helpText().replace(QStringLiteral("<executable_name>"), kProgram);
        out.flush();
        return kExitOk;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        out << kProgram << ' ' << QStringLiteral(SKYRILL_VERSION) << '\n';
        out.flush();
        return kExitOk;
    }
    if (!parser.positionalArguments().isEmpty())
        return Refuse(err, QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
    if (parser.isSet(demo) && (parser.isSet(console) || parser.isSet(bind)))
        return Refuse(err,
                      QStringLiteral("--demo talks to its own simulated console on loopback; it takes neither "
                                     "--console nor --bind"));

    ServiceOptions options;
    const auto level = ServiceLog::ParseLevel(parser.value(logLevel));
    if (!level)
        return Refuse(
            err,
            QStringLiteral("--log-level is error, warning, info or debug, not \"%1\"").arg(parser.value(logLevel)));
    const auto givenConsole = StartOptions::ParseConsole(parser);
    if (const QString* error = std::get_if<QString>(&givenConsole))
        return Refuse(err, *error);
    options.console = std::get<std::optional<ConsoleAddress>>(givenConsole);
    options.dataDir = parser.value(dataDir);
    options.bindAddress = parser.value(bind);
    options.demo = parser.isSet(demo);
    options.logLevel = *level;
    if (parser.isSet(http)) {
        options.http = HttpAddress::Parse(parser.value(http));
        if (!options.http)
            return Refuse(err,
                          QStringLiteral("--http wants a literal address and a port, as 127.0.0.1:8080, not \"%1\"")
                              .arg(parser.value(http)));
    }
    return options;
}
