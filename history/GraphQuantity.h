#pragma once

#include <QString>

#include <array>
#include <optional>

class InterfaceTexts;

// The quantities the graph window plots, in the order of its list.
enum class GraphQuantity { Temperature, Humidity, Pressure, WindSpeed, Rainfall, Light, UVI };
inline constexpr int kGraphQuantityCount = 7;
inline constexpr int kGraphSeriesCount = 4;

// One of the four lines: its legend title and the Records column it plots.
struct GraphSeriesPlan {
    std::optional<QString> title; // nothing: the line keeps the title it had
    QString column;               // empty: the line gets no points
};

// What a search of one quantity puts on the chart.
struct GraphQuantityPlan {
    QString itemText; // in the quantity list
    QString chartTitle;
    std::array<GraphSeriesPlan, kGraphSeriesCount> series;
    // Whether lines 2 and 3 appear in the legend; nothing: as before.
    std::optional<bool> lowerSeriesInLegend;

    static GraphQuantityPlan For(GraphQuantity quantity, const InterfaceTexts& texts);
};
