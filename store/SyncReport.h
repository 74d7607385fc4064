#pragma once

#include <QString>

#include <chrono>
#include <optional>

// Records the console overwrote before they could be downloaded: the newest
// record stored before and the oldest one the console still held (local date-times).
struct SyncGap {
    double lastStored = 0.0;
    double oldestOnConsole = 0.0;
};

// What one completed history download did.
struct SyncReport {
    int fetched = 0;       // records read from the console
    int stored = 0;        // of those, new rows in the database
    int alreadyStored = 0; // of those, records the database held already
    int replaced = 0;      // of the stored, records that took the place of a row carried by a repair
    std::optional<SyncGap> gap;
    // How long the console can go on recording at its current interval before
    // it overwrites a record that has not been downloaded.
    std::chrono::seconds untilOverwrite{0};

    // One line of English for the status line and the command line.
    QString Text() const;
};
