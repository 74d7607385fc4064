#pragma once

#include <array>
#include <cstdint>

#include "tools/simulator/DemoWeather.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>

class SharedConsole;

// The console in demo mode: its live readings follow the demo weather, its
// daily and all-time extremes follow the readings, and it records history at
// the interval set in its settings. Starts with a few days of history so a
// first download has work. Lives on the simulator's thread.
class DemoConsole : public QObject {
    Q_OBJECT
public:
    DemoConsole(SharedConsole& console, std::uint32_t seed);

    // Keeps the console's memory in this file from now on. A memory saved
    // there by an earlier run replaces the one made up at start, and the
    // console records what it would have recorded since, as a console left
    // running does: a restart continues the same console.
    void KeepMemoryIn(const QString& path);

private:
    void Tick();
    void Publish();
    int RecordingIntervalSeconds();
    // Records history at each interval up to `now`; true when it recorded any.
    bool RecordUntil(const QDateTime& now);
    bool ContinueSavedMemory();
    void SaveMemory() const;

    SharedConsole& m_console;
    std::uint32_t m_seed;
    DemoWeather m_weather;
    QTimer m_timer;
    QDateTime m_nextRecord;
    QDate m_today;
    std::array<std::uint16_t, 5> m_publishedRainTotals{}; // as last put into the memory
    QString m_memoryFile;                                 // empty: the memory lasts as long as the console
};
