// Runs one history download into the database named on the command line and
// stops dead in the middle of storing it: once half of the rain sums are
// written it says "storing" on its standard output and waits to be killed.
#include "ScriptedBoxes.h"
#include "support/SimulatedConsole.h"

#include "station/StationData.h"
#include "store/CRecordStore.h"
#include "support/DownloadChildLayout.h"
#include "store/HistoryDownloader.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <thread>
#include <tuple>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    SimulatedConsole simulator;
    if (!simulator.Start())
        return 3;
    simulator.Console().LayOutHistory(DownloadChildLayout());

    ScriptedBoxes boxes;
    CRecordStore store(boxes);
    if (store.Open(QString::fromLocal8Bit(argv[1])) != 0)
        return 4;
    StationData block;
    block.Store = &store;
    HistoryDownloader downloader(simulator.History(), {});
    std::ignore = downloader.DownloadHistory(block, [](const HistoryDownloadState& state) {
        if (state.RainDoneCount == state.FetchedCount / 2 && state.RainDoneCount > 0) {
            std::puts("storing");
            std::fflush(stdout);
            std::this_thread::sleep_for(std::chrono::hours(1));
        }
    });
    return 5; // never reached while the parent kills it in time
}
