#include "app/DemoSession.h"

#include "app/CMainFrame.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

namespace {

constexpr auto kScreenshotPatience = std::chrono::minutes(3);

} // namespace

void DemoSession::Configure(CBrelvaneApp::Environment& environment) const
{
    m_console.Configure(environment.link, environment.discovery);
    environment.dialogs.pickAdapter = [](StationLink& link) {
        DemoConsole::ChooseLoopback(link);
        return true;
    };
}

void DemoSession::SaveScreenshotWhenLive(CBrelvaneApp& program, const QString& path)
{
    auto* context = new QObject(program.MainFrame());
    QObject::connect(&program.LinkReports(), &ViewMessageRelay::pollCounters, context,
                     [context, frame = program.MainFrame(), path](int pollCount, int, int) {
                         if (pollCount < 3) // live values, records and settings read once
                             return;
                         delete context; // once only
                         QTimer::singleShot(0, frame, [frame, path] {
                             const bool saved = frame->grab().save(path);
                             if (!saved)
                                 QTextStream(stderr) << "Cannot write the picture to " << path << '\n';
                             QApplication::exit(saved ? 0 : 1);
                         });
                     });
    QTimer::singleShot(kScreenshotPatience, program.MainFrame(), [] {
        QTextStream(stderr) << "No live values from the simulated console; no picture taken.\n";
        QApplication::exit(1);
    });
}
