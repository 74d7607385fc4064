#pragma once

#include <QString>

#include <array>
#include <functional>

// The dashboard's own table of interface texts, loaded once by number in the
// language chosen at start-up. Besides the dashboard's labels it carries the
// status and job texts the link reports through the view.
class DashboardTexts {
public:
    static constexpr int kSize = 47;

    enum Entry {
        Pressure = 0,
        IndoorAndOutdoor = 1,
        DewPointWindChillHeatIndex = 2,
        Wind = 3,
        Rainfall = 4,
        RelativePressure = 5,
        AbsolutePressure = 6,
        IndoorTemperature = 7,
        IndoorHumidity = 8,
        OutdoorTemperature = 9,
        OutdoorHumidity = 10,
        DewPoint = 11,
        WindChill = 12,
        WindSpeed = 13,
        Gust = 14,
        DayRainfall = 15,
        WeekRainfall = 16,
        MonthRainfall = 17,
        YearRainfall = 18,
        TotalRainfall = 19,
        Current = 20,
        Max = 21,
        Min = 22,
        UsbConnected = 23,
        UsbUnconnected = 24,
        DataReading = 25,
        ComputeRain = 26,
        Complete = 27,
        Success = 28,
        ClearingSucceeded = 30,
        Temperature = 31,
        Indoor = 32,
        Outdoor = 33,
        SuccessfullyDeleted = 34,
        Uvi = 35,
        Light = 36,
        HeatIndex = 37,
        LightAndUvi = 38,
    };

    // Looks a text up by its number (3001...); an unknown number gives empty text.
    using Lookup = std::function<QString(int textId)>;

    // Every entry empty: what the view shows before its first update.
    DashboardTexts() = default;

    static DashboardTexts Load(const Lookup& lookup);

    const QString& operator[](Entry entry) const { return m_texts[static_cast<std::size_t>(entry)]; }

private:
    std::array<QString, kSize> m_texts;
};
