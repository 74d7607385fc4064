#include "app/CBrelvaneApp.h"

#include <QApplication>

#include <variant>

int main(int argc, char* argv[])
{
    // The command line is read before the window system is needed, so that
    // --help and mistakes are answered without a display.
    QStringList commandLine;
    for (int i = 0; i < argc; ++i)
        commandLine.append(QString::fromLocal8Bit(argv[i]));
    const auto parsed = ProgramOptions::Parse(commandLine);
    if (const int* exitCode = std::get_if<int>(&parsed))
        return *exitCode;

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skyrill for WiFi"));
    CBrelvaneApp program(std::get<ProgramOptions>(parsed),
                         {.program = QApplication::applicationFilePath(), .arguments = commandLine.mid(1)});
    if (!program.InitInstance())
        return 0;
    return QApplication::exec();
}
