#include "app/CBrelvaneApp.h"
#include "app/DemoSession.h"
#include "app/LocalIP.h"
#include "service/TerminationSignals.h"
#include "resources/AppIcon.h"

#include <QApplication>
#include <QTextStream>

#include <optional>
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
    const auto& options = std::get<ProgramOptions>(parsed);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skyrill for WiFi"));
    QApplication::setWindowIcon(AppIcon());

    CBrelvaneApp::Environment environment;
    environment.program = QApplication::applicationFilePath();
    environment.arguments = commandLine.mid(1);

    if (!options.bindAddress.isEmpty()) {
        if (!LocalAdapterTable().AdapterAddresses.contains(options.bindAddress)) {
            QTextStream(stderr) << "No network adapter of this computer has the address " << options.bindAddress
                                << ".\n";
            return 1;
        }
        environment.dialogs.pickAdapter
            = [address = options.bindAddress](StationLink& link) { return LocalIP::ChooseAddress(link, address); };
    }

    std::optional<DemoSession> demo;
    if (options.demo) {
        demo.emplace();
        if (!demo->Start()) {
            QTextStream(stderr) << "The simulated console cannot listen on loopback.\n";
            return 1;
        }
        demo->Configure(environment);
    }

    CBrelvaneApp program(options, environment);
    if (demo)
        demo->PrepareDataFolder(program.DataDir());
    if (!program.InitInstance())
        return 0;
    // Shutdown and logout end the program as closing its window does.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &application, &QCoreApplication::quit);
    if (!options.screenshotPath.isEmpty())
        DemoSession::SaveScreenshotWhenLive(program, options.screenshotPath);
    return QApplication::exec();
}
