#pragma once

#include <QRect>

#include <vector>

class QPainter;

// The dashboard's background, drawn in vectors so that it stays sharp at any
// device pixel ratio: white, with rounded grey panels under blue title bars,
// a white box behind each value, the compass rose and the thermometer panel.
class DashboardBackground {
public:
    static void Paint(QPainter& painter, const std::vector<QRect>& valueBoxes);
};
