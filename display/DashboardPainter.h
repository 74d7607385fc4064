#pragma once

#include "display/DashboardTexts.h"
#include "station/StationData.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

// Draws the whole 900 x 600 dashboard for one snapshot of the station data.
// The window, the screenshot and the tests all paint through here.
// With a stale note (the console stopped answering) the readings are drawn
// grey and the note, which gives the time of the last reading, beside them.
class DashboardPainter {
public:
    static void Paint(QPainter& painter, const StationData& data, const DashboardTexts& texts,
                      const QString& staleNote = {});

    // The dashboard composed off-screen: 900 x 600 logical pixels, times the
    // device pixel ratio of the screen it is meant for.
    static QImage Render(const StationData& data, const DashboardTexts& texts, qreal devicePixelRatio = 1.0,
                         const QString& staleNote = {});

    // Where the note goes: the free line of the light group, between UVI and Heatindex.
    static constexpr QRect kStaleNoteRect{340, 541, 345, 18};
    static inline const QColor kStaleGrey{150, 150, 150};
};
