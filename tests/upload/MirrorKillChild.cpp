// Runs the shared archive's mirror on the history database named on the
// command line, in batches of 1,000 rows, and stops dead after the server's
// first commit: before the queue has heard of that batch it says "committed"
// on its standard output and waits to be killed.
// Arguments: <database> <connection string> <station>; the password in the
// environment as SKYRILL_ARCHIVE_PASSWORD.
#include "upload/PostgresMirror.h"

#include <QCoreApplication>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <thread>

using namespace std::chrono_literals;

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4)
        return 2;
    const PostgresSettings settings{true, arguments[2], qEnvironmentVariable("SKYRILL_ARCHIVE_PASSWORD"), arguments[3]};
    PostgresMirrorListeners listeners;
    listeners.serverCommitted = [] {
        std::puts("committed");
        std::fflush(stdout);
        std::this_thread::sleep_for(1h);
    };
    PostgresMirror mirror(
        arguments[1], [settings] { return settings; }, ArchiveStation{settings.station, {}, {}, {}},
        PostgresMirrorPace{1000, 0ms, 10ms, 40ms}, listeners);
    while (mirror.Step() == PostgresMirror::Outcome::Sent) {
    }
    return 5; // never reached while the parent kills it in time
}
