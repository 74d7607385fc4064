#pragma once

#include "tools/simulator/HistoryRecord.h"
#include "tools/simulator/ItemSet.h"

#include <QDateTime>

#include <array>
#include <cstdint>
#include <random>

// Plausible weather that changes slowly: a daily swing of temperature,
// humidity and sunlight, drifting pressure and wind, and now and then a
// shower. Moves on a minute at a time from a fixed seed, so the same seed and
// the same times give the same weather.
class DemoWeather {
public:
    DemoWeather(std::uint32_t seed, const QDateTime& start);

    // Moves the weather on to `when` (never back).
    void AdvanceTo(const QDateTime& when);

    // The live readings, every quantity of the current-readings list.
    void FillReadings(ItemSet& readings) const;
    // The rain totals as the user corrected them (0.1 mm, day, week, month,
    // year, total); they count on from there. The history's rain counter
    // is not the total shown and keeps counting as it did.
    void CorrectRainTotals(const std::array<std::uint16_t, 5>& tenths);
    std::array<std::uint16_t, 5> RainTotalTenths() const;
    HistoryRecord Record() const;

private:
    void StepMinute();
    void UpdateRainTotals(const QDate& previous, const QDate& today);
    double Normal(double spread);

    std::mt19937 m_random;
    QDateTime m_time;

    double m_temperatureDrift = 0.0;
    double m_humidityDrift = 0.0;
    double m_pressureDrift = 0.0;
    double m_windLevel = 2.0;
    double m_windDirection = 220.0;
    int m_showerMinutesLeft = 0;
    double m_showerRate = 0.0; // mm per hour

    double m_outTemp = 0.0;
    double m_outHumi = 0.0;
    double m_wind = 0.0;
    double m_gust = 0.0;
    double m_light = 0.0;

    double m_rainPending = 0.0;      // mm not yet counted in 0.1 mm steps
    std::uint32_t m_rainCounter = 0; // 0.1 mm since the console started
    std::uint32_t m_rainDay = 0;
    std::uint32_t m_rainWeek = 0;
    std::uint32_t m_rainMonth = 0;
    std::uint32_t m_rainYear = 0;
    std::int64_t m_totalCorrection = 0; // 0.1 mm the shown total differs from the counter
};
