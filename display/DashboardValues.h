#pragma once

#include "station/StationData.h"

#include <QString>

#include <array>

// The value texts of the dashboard, each as the unit settings of the block
// ask for: a number, one blank and the unit, or the no-value text.
class DashboardValues {
public:
    enum class Reading {
        RelPressure,
        AbsPressure,
        InTemp,
        InHumi,
        OutTemp,
        OutHumi,
        DewPoint,
        WindChill,
        Wind,
        Gust,
        RainDay,
        RainWeek,
        RainMonth,
        RainYear,
        Light,
        Uvi,
        HeatIndex,
    };
    static constexpr int kReadingCount = static_cast<int>(Reading::HeatIndex) + 1;

    // The record set a value is taken from.
    enum class Column { Current, Max, Min };
    static constexpr int kColumnCount = 3;

    explicit DashboardValues(const StationData& data);

    const QString& text(Reading reading, Column column) const
    {
        return m_texts[static_cast<std::size_t>(reading)][static_cast<std::size_t>(column)];
    }

private:
    std::array<std::array<QString, kColumnCount>, kReadingCount> m_texts;
};
