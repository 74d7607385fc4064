#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

// One in-process run of a skyrill-cli command: its exit code and what it wrote.
struct CommandRun {
    int exitCode;
    QString out;
    QString err;
};

using CommandFunction = int (*)(const QStringList&, QTextStream&, QTextStream&);

inline CommandRun RunCommand(CommandFunction command, const QStringList& arguments)
{
    CommandRun run{};
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.exitCode = command(arguments, out, err);
    out.flush();
    err.flush();
    return run;
}
