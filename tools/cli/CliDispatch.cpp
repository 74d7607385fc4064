#include "tools/cli/CliDispatch.h"

#include "tools/cli/CliCommand.h"

#include <algorithm>

namespace {

constexpr QLatin1StringView
    kConsoleNote("CONSOLE is --console HOST[:PORT], or --address A [--port N]; the port is 45000 unless given.");
constexpr QLatin1StringView kExitStatus("Exit status: 0 success, 1 the console or the database failed, 2 bad usage.");

bool IsHelpRequest(const QString& argument)
{
    return argument == QLatin1StringView("--help") || argument == QLatin1StringView("-h");
}

const CliCommand* CommandNamed(const QString& name)
{
    const auto commands = CliCommands();
    const auto found = std::ranges::find_if(
        commands, [&name](const CliCommand& command) { return name == QLatin1StringView(command.name); });
    return found == commands.end() ? nullptr : &*found;
}

void WriteUsage(QTextStream& out)
{
    out << "usage: skyrill-cli COMMAND [options]\n"
           "       skyrill-cli help COMMAND | skyrill-cli COMMAND --help | skyrill-cli --version\n"
           "\ncommands:\n";
    for (const CliCommand& command : CliCommands())
        out << "  " << command.synopsis << '\n';
    out << '\n' << kConsoleNote << '\n' << kExitStatus << '\n';
}

QString OptionSyntax(const QCommandLineOption& option)
{
    QString syntax = QStringLiteral("--") + option.names().constFirst();
    if (!option.valueName().isEmpty())
        syntax += u' ' + option.valueName();
    return syntax;
}

void WriteCommandHelp(const CliCommand& command, QTextStream& out)
{
    QList<QCommandLineOption> options = command.options != nullptr ? command.options() : QList<QCommandLineOption>{};
    options.append({QStringLiteral("help"), QStringLiteral("Print this help.")});
    qsizetype width = 0;
    for (const QCommandLineOption& option : options)
        width = std::max(width, OptionSyntax(option).size());

    out << "usage: skyrill-cli " << command.synopsis << "\n\noptions:\n";
    for (const QCommandLineOption& option : options) {
        out << "  " << OptionSyntax(option).leftJustified(width + 2) << option.description();
        if (!option.defaultValues().isEmpty())
            out << " (default " << option.defaultValues().join(u' ') << ')';
        out << '\n';
    }
    out << '\n' << kConsoleNote << '\n' << kExitStatus << '\n';
}

// Help on the command the arguments after "help" name.
int RunHelp(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.isEmpty()) {
        WriteUsage(out);
        return kExitOk;
    }
    const CliCommand* command = CommandNamed(arguments.constFirst());
    if (command == nullptr || arguments.size() > 1) {
        err << "skyrill-cli: no command " << arguments.join(u' ') << "; skyrill-cli --help lists them\n";
        return kExitUsage;
    }
    WriteCommandHelp(*command, out);
    return kExitOk;
}

} // namespace

int RunCli(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.isEmpty()) {
        WriteUsage(err);
        return kExitUsage;
    }
    const QString& first = arguments.constFirst();
    if (first == QLatin1StringView("--version")) {
        out << "skyrill-cli " << QLatin1StringView(SKYRILL_VERSION) << '\n';
        return kExitOk;
    }
    if (first == QLatin1StringView("help") || IsHelpRequest(first))
        return RunHelp(arguments.mid(1), out, err);
    const CliCommand* command = CommandNamed(first);
    if (command == nullptr) {
        err << "skyrill-cli: no command " << first << "; skyrill-cli --help lists them\n";
        return kExitUsage;
    }
    const QStringList commandArguments = arguments.mid(1);
    if (std::ranges::any_of(commandArguments, IsHelpRequest)) {
        WriteCommandHelp(*command, out);
        return kExitOk;
    }
    return command->run(commandArguments, out, err);
}
