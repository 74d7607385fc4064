#pragma once

#include "tools/simulator/DemoWeather.h"

#include <QDateTime>
#include <QObject>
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

private:
    void Tick();
    void Publish();
    int RecordingIntervalSeconds();

    SharedConsole& m_console;
    DemoWeather m_weather;
    QTimer m_timer;
    QDateTime m_nextRecord;
    QDate m_today;
};
