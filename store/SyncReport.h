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
    // Records of a changed ring at times already stored with other readings,
    // kept in SetAsideRecords instead of Records, and the span of their times.
    int setAside = 0;
    std::optional<SyncGap> setAsideSpan = std::nullopt; // lastStored: the first, oldestOnConsole: the last
    // The first record after a changed ring whose counter is not this
    // console's since the stored one: its rain is unknown (stored as 0).
    std::optional<double> rainUnknownBefore = std::nullopt;
    // The minutes by which the console's clock is surely ahead (positive) or
    // behind (negative) the PC's, when more than two (see RecordTimeChecks).
    std::optional<int> consoleClockMinutes = std::nullopt;
    int datedAhead = 0;      // records dated more than an interval ahead of the PC's clock
    int datedBeforeRing = 0; // records dated before the newest stored one by more than the ring's span
    // How long the console can go on recording at its current interval before
    // it overwrites a record that has not been downloaded.
    std::chrono::seconds untilOverwrite{0};

    void CountSetAside(double time);

    // "The console's clock is 14 minutes behind this computer's", in English.
    static QString ClockText(int minutes);

    // One line of English for the status line and the command line.
    QString Text() const;
};
