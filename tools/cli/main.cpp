#include "tools/cli/CliCommand.h"

#include <QCoreApplication>
#ifdef SKYRILL_CLI_EXPORT
#include <QGuiApplication>
#endif

#include <cstdio>

namespace {

void PrintUsage(QTextStream& out)
{
    out << "usage: skyrill-cli COMMAND [options]\n";
    for (const CliCommand& command : CliCommands())
        out << "  " << command.synopsis << '\n';
}

} // namespace

int main(int argc, char* argv[])
{
#ifdef SKYRILL_CLI_EXPORT
    // The PDF export draws text, which needs the fonts of a GUI application;
    // the tool never opens a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
#else
    const QCoreApplication application(argc, argv);
#endif
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        PrintUsage(err);
        return kExitUsage;
    }
    const QString name = arguments.takeFirst();
    for (const CliCommand& command : CliCommands())
        if (name == QLatin1String(command.name))
            return command.run(arguments, out, err);
    if (name != QLatin1String("--help") && name != QLatin1String("help")) {
        err << "skyrill-cli: no command " << name << '\n';
        PrintUsage(err);
        return kExitUsage;
    }
    PrintUsage(out);
    return kExitOk;
}
