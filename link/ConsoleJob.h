#pragma once

#include "link/ConsoleReader.h"
#include "link/ConsoleWriter.h"
#include "station/StationData.h"

#include <QString>

#include <chrono>
#include <functional>
#include <stop_token>

class MessageBoxes;
class SharedStationData;
class StationLink;
class ViewMessages;

// What every job needs besides its own copy of the station data.
struct JobEnvironment {
    StationLink& link;
    SharedStationData& station; // the document's, refreshed after some writes
    MessageBoxes& boxes;
    ViewMessages& view;
    std::function<void()> requestLiveRead; // the next worker tick reads live values
    QString successText;                   // "Success"
    QString failureText;                   // "Failure"
    std::chrono::milliseconds busyPoll{500};
    RetryWaits readWaits{};
    // Told when a job finds the console held by another thread and waits for it.
    std::function<void()> waitingForConsole{};
};

// A write to the console that a dialog started: waits for the console to be
// free, runs its operations under ConsoleBusy, tells the user how it went and
// has the next worker tick read the console again. Works on its own copy of
// the station data, taken when the job was started.
class ConsoleJob {
public:
    ConsoleJob(const JobEnvironment& environment, const StationData& block);
    virtual ~ConsoleJob() = default;
    ConsoleJob(const ConsoleJob&) = delete;
    ConsoleJob& operator=(const ConsoleJob&) = delete;

    // Runs the whole job on the calling thread. A stop request ends the wait
    // for the console, skips a retry and shows no box.
    void Run(const std::stop_token& stop);

protected:
    // The console operations; true when the console did what was asked.
    virtual bool Operate(const std::stop_token& stop) = 0;
    // After the result box: by default the next tick reads live values.
    virtual void Finish(bool succeeded);

    // Runs the operation once more at once if it failed.
    static bool WithOneRetry(const std::stop_token& stop, const std::function<bool()>& operation);
    // Reads the console's settings into the document's station data.
    void RefreshDocumentSettings();

    const JobEnvironment& Environment() const { return m_environment; }
    StationData& Block() { return m_block; }
    ConsoleWriter& Writer() { return m_writer; }
    ConsoleReader& Reader() { return m_reader; }

private:
    const JobEnvironment& m_environment;
    StationData m_block;
    ConsoleWriter m_writer;
    ConsoleReader m_reader;
};
