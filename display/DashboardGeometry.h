#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Fixed places on the 900 x 600 dashboard shared by the background, the
// layout and the painter.
namespace DashboardGeometry {

inline constexpr QSize kSize{900, 600};

// A rectangle given by its edges, right and bottom exclusive.
struct Edges {
    int left;
    int top;
    int right;
    int bottom;
};

constexpr QRect ToRect(Edges edges)
{
    return QRect(edges.left, edges.top, edges.right - edges.left, edges.bottom - edges.top);
}

// Thermometers: the scale runs from 60 °C / 140 °F at the top to -40 at the bottom.
inline constexpr int kScaleTop = 270;
inline constexpr int kScaleBottom = 570;
inline constexpr int kScaleStep = 15; // pixels between ticks
inline constexpr int kScaleTicks = 20;
inline constexpr int kIndoorTube = 750; // left tube line; the right one is 8 pixels on
inline constexpr int kOutdoorTube = 850;
inline constexpr int kTubeWidth = 8;

// Rain gauges, one per period (day, week, month, year), drawn between these columns.
inline constexpr int kRainBases[4] = {195, 268, 341, 410};
inline constexpr int kRainGaugeHeight = 40;
inline constexpr int kRainScaleLeft = 615;
inline constexpr int kRainGaugeLeft = 625;
inline constexpr int kRainGaugeRight = 655;

// The compass rose and the wind arrow's centre.
inline constexpr QPoint kWindCentre{795, 105};
inline constexpr QPoint kCompassCentre{795, 104};
inline constexpr int kCompassRadius = 101;
inline constexpr int kArrowLength = 70;
inline constexpr int kArrowShoulder = 20;

} // namespace DashboardGeometry
