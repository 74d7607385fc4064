#include "app/ProgramOptions.h"

#include <QCommandLineParser>
#include <QTextStream>

std::variant<ProgramOptions, int> ProgramOptions::Parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Skyrill for WiFi"));
    parser.addHelpOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Keep the settings and the history database in <folder>."),
                                     QStringLiteral("folder"));
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("Run against a simulated console, with a data folder of its own."));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("With --demo: save a picture of the window to <file> once live values show, then end."),
        QStringLiteral("file"));
    parser.addOptions({dataDir, demo, screenshot});

    if (!parser.parse(arguments)) {
        QTextStream(stderr) << parser.errorText() << '\n';
        return 1;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        QTextStream(stderr) << "Unexpected argument: " << parser.positionalArguments().first() << '\n';
        return 1;
    }
    if (parser.isSet(screenshot) && !parser.isSet(demo)) {
        QTextStream(stderr) << "--screenshot works with --demo only.\n";
        return 1;
    }

    ProgramOptions options;
    options.dataDir = parser.value(dataDir);
    options.demo = parser.isSet(demo);
    options.screenshotPath = parser.value(screenshot);
    return options;
}
