#pragma once

#include "display/DashboardTexts.h"
#include "display/DashboardValues.h"
#include "station/StationData.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The dashboard's fonts, by what they are used for.
enum class DashboardFont {
    Value,   // readings
    Label,   // field labels and group headers (bold)
    Column,  // "Current:", "Max:", "Min:"
    Caption, // thermometer captions
    Scale,   // gauge numbers
};

// One text placed on the dashboard. A text wider than its room is drawn
// smaller and then cut at the room's sides; gauge numbers are never cut.
struct DashboardText {
    QRect rect;
    QRect room; // the rectangle, or for a label the free space right of it as well
    DashboardFont font = DashboardFont::Value;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor colour = Qt::black;
    QString text; // as shown: "&&" already reduced to "&"
};

// A rain bar gauge: 40 pixels tall at full scale, standing on its base line.
struct DashboardRainGauge {
    int base = 0;
    int fullScale = 0; // in the rain unit shown
    int barTop = 0;    // equals base when the bar is empty
};

// Everything one paint of the dashboard draws on top of the background,
// decided from one snapshot of the station data: texts in drawing order and
// the geometry of the thermometers, rain gauges and wind arrow.
struct DashboardLayout {
    DashboardLayout(const StationData& data, const DashboardTexts& texts);

    DashboardValues values;
    std::vector<DashboardText> texts;
    std::vector<QRect> valueBoxes; // white boxes of the background, one behind each value
    int indoorBarTop = 0;
    int outdoorBarTop = 0;
    std::array<DashboardRainGauge, 4> rainGauges;   // day, week, month, year
    std::optional<std::array<QPoint, 4>> windArrow; // centre, shoulder, tip, shoulder

private:
    void placeTexts(const DashboardTexts& table);
    void placeThermometers(bool fahrenheit);
    void placeRainGauges(bool inches);
    void placeWindArrow(std::int32_t direction);
};
