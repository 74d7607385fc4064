#pragma once

#include "display/DashboardTexts.h"
#include "station/StationData.h"

#include <QImage>

class QPainter;

// Draws the whole 900 x 600 dashboard for one snapshot of the station data.
// The window, the screenshot and the tests all paint through here.
class DashboardPainter {
public:
    static void Paint(QPainter& painter, const StationData& data, const DashboardTexts& texts);

    // The dashboard composed off-screen: 900 x 600 logical pixels, times the
    // device pixel ratio of the screen it is meant for.
    static QImage Render(const StationData& data, const DashboardTexts& texts, qreal devicePixelRatio = 1.0);
};
