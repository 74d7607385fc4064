#include "tools/cli/CliDispatch.h"

#include <QCoreApplication>
#ifdef SKYRILL_CLI_EXPORT
#include <QGuiApplication>
#endif

#include <cstdio>

namespace {

// Standard error belongs to the tool's own one-line messages, which scripts
// read: Qt's runtime warnings (a missing XDG_RUNTIME_DIR, font look-ups of the
// offscreen platform) say nothing about the command and are dropped. Only a
// fatal message, which ends the process, is still shown.
void KeepQtMessagesOffStandardError(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "skyrill-cli: %s\n", qUtf8Printable(message));
}

} // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(&KeepQtMessagesOffStandardError);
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
    const int exitCode = RunCli(QCoreApplication::arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return exitCode;
}
