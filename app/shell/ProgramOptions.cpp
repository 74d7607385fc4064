#include "app/shell/ProgramOptions.h"

#include "service/StartOptions.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

std::variant<ProgramOptions, int> ProgramOptions::Parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Skyrill for WiFi"));
    parser.addHelpOption();
    const QCommandLineOption dataDir = StartOptions::DataDir();
    const QCommandLineOption bind(QStringLiteral("bind"),
                                  QStringLiteral("Look for consoles from the local address <address> instead of "
                                                 "asking which network adapter to use."),
                                  QStringLiteral("address"));
    const QCommandLineOption demo = StartOptions::Demo();
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("With --demo: save a picture of the window to <file> once live values show, then end."),
        QStringLiteral("file"));
    const QCommandLineOption console = StartOptions::Console();
    parser.addOptions({dataDir, bind, demo, screenshot, console});

    if (!parser.parse(arguments)) {
        QTextStream(stderr) << parser.errorText() << '\n';
        return 1;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        // Read before the application object exists, which would name the program.
        const QString program
            = arguments.isEmpty() ? QStringLiteral("skyrill") : QFileInfo(arguments.first()).fileName();
        QTextStream(stdout) << parser.helpText().replace(QStringLiteral("<executable_name>"), program);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        QTextStream(stderr) << "Unexpected argument: " << parser.positionalArguments().first() << '\n';
        return 1;
    }
    if (parser.isSet(bind) && parser.isSet(demo)) {
        QTextStream(stderr) << "--bind does not work with --demo: the simulated console answers on loopback.\n";
        return 1;
    }
    if (parser.isSet(screenshot) && !parser.isSet(demo)) {
        QTextStream(stderr) << "--screenshot works with --demo only.\n";
        return 1;
    }
    if (parser.isSet(console) && parser.isSet(demo)) {
        QTextStream(stderr) << "--console does not work with --demo: the demo talks to its own simulated console.\n";
        return 1;
    }
    const auto consoleAddress = StartOptions::ParseConsole(parser);
    if (const QString* error = std::get_if<QString>(&consoleAddress)) {
        QTextStream(stderr) << *error << ".\n";
        return 1;
    }

    if (parser.isSet(dataDir) && parser.value(dataDir).trimmed().isEmpty()) {
        // Not the filesystem root, nor the current folder: the user meant a folder and named none.
        QTextStream(stderr) << "--data-dir is empty: name the folder for the settings and the history database.\n";
        return kEmptyDataDirExit;
    }

    ProgramOptions options;
    options.dataDir = parser.value(dataDir);
    options.bindAddress = parser.value(bind);
    options.demo = parser.isSet(demo);
    options.screenshotPath = parser.value(screenshot);
    options.console = std::get<std::optional<ConsoleAddress>>(consoleAddress);
    return options;
}
