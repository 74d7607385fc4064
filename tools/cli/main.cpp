#include "tools/cli/CliCommand.h"

#include <QCoreApplication>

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
    const QCoreApplication application(argc, argv);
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
