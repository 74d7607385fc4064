#include "display/DashboardBackground.h"

#include "display/DashboardGeometry.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

using DashboardGeometry::Edges;
using DashboardGeometry::ToRect;

namespace {

const QColor kPanelFill(245, 245, 244);
const QColor kPanelBorder(214, 217, 222);
const QColor kTitleBlue(85, 161, 255);
const QColor kTitleBlueLight(108, 175, 255);
const QColor kTitleBlueDark(66, 142, 238);
const QColor kBoxBorder(205, 210, 218);
const QColor kCompassFill(227, 227, 227);
const QColor kCompassRing(196, 199, 204);
const QColor kCompassMarks(110, 114, 120);
const QColor kNorthMark(214, 64, 52);
constexpr qreal kPanelRadius = 7.0;
constexpr qreal kBoxRadius = 4.0;
// The compass letters sit inside the inner ring and the ticks, beyond the arrow's reach (70).
constexpr qreal kLetterRadius = 76.0;
constexpr qreal kInnerRing = 86.0;

// A group panel and the blue title bar along its top.
struct Panel {
    Edges area;
    int titleBottom;
};

// Title bars reach two pixels below the header's own line, so that
// descenders of the header texts stay on blue.
const Panel kPanels[] = {
    {{5, 5, 325, 147}, 22},      // pressure
    {{5, 153, 325, 442}, 170},   // indoor and outdoor
    {{5, 448, 325, 596}, 467},   // dew point, wind chill, heat index
    {{330, 5, 690, 113}, 22},    // wind
    {{330, 116, 690, 417}, 136}, // rain
    {{330, 420, 690, 596}, 437}, // light and UV index
};

const Edges kThermometerPanel{695, 210, 895, 590};

// Pixel edges sit on half coordinates, so that one-pixel outlines stay crisp.
QRectF Crisp(const QRect& rect)
{
    return QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
}

void PaintPanel(QPainter& painter, const Panel& panel)
{
    painter.setPen(QPen(kPanelBorder, 1.0));
    painter.setBrush(kPanelFill);
    painter.drawRoundedRect(Crisp(ToRect(panel.area)), kPanelRadius, kPanelRadius);

    // The title bar covers the panel's border along the top and follows its rounded corners.
    const QRectF area(ToRect(panel.area));
    QPainterPath outline;
    outline.addRoundedRect(area, kPanelRadius + 0.5, kPanelRadius + 0.5);
    QPainterPath bar;
    bar.addRect(QRectF(area.left(), area.top(), area.width(), panel.titleBottom - area.top()));
    QLinearGradient shade(area.topLeft(), QPointF(area.left(), panel.titleBottom));
    shade.setColorAt(0.0, kTitleBlueLight);
    shade.setColorAt(0.35, kTitleBlue);
    shade.setColorAt(1.0, kTitleBlueDark);
    painter.fillPath(outline.intersected(bar), shade);
}

void PaintValueBox(QPainter& painter, const QRect& box)
{
    painter.setPen(QPen(kBoxBorder, 1.0));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(Crisp(box), kBoxRadius, kBoxRadius);
}

QPointF OnCompass(qreal degrees, qreal radius)
{
    // Compass degrees: 0 is north (up), counting clockwise.
    const qreal angle = qDegreesToRadians(degrees - 90.0);
    const QPointF centre(DashboardGeometry::kCompassCentre);
    return centre + QPointF(radius * qCos(angle), radius * qSin(angle));
}

void PaintCompass(QPainter& painter)
{
    const QPointF centre(DashboardGeometry::kCompassCentre);
    const qreal radius = DashboardGeometry::kCompassRadius;
    painter.setPen(QPen(kCompassRing, 2.0));
    painter.setBrush(kCompassFill);
    painter.drawEllipse(centre, radius - 1.0, radius - 1.0);
    painter.setPen(QPen(kCompassRing, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, kInnerRing, kInnerRing);

    for (int degrees = 0; degrees < 360; degrees += 10) {
        const bool major = degrees % 30 == 0;
        painter.setPen(QPen(major ? kCompassMarks : kCompassRing, major ? 2.0 : 1.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(OnCompass(degrees, radius - (major ? 13.0 : 8.0)), OnCompass(degrees, radius - 4.0));
    }

    QFont letters(QStringLiteral("Arial"));
    letters.setPixelSize(14);
    letters.setBold(true);
    painter.setFont(letters);
    const struct {
        int degrees;
        const char* letter;
    } kPoints[] = {{0, "N"}, {90, "E"}, {180, "S"}, {270, "W"}};
    for (const auto& point : kPoints) {
        painter.setPen(point.degrees == 0 ? kNorthMark : kCompassMarks);
        QRectF cell(0, 0, 20, 18);
        cell.moveCenter(OnCompass(point.degrees, kLetterRadius));
        painter.drawText(cell, Qt::AlignCenter, QString::fromLatin1(point.letter));
    }
}

void PaintThermometerPanel(QPainter& painter)
{
    painter.setPen(QPen(kPanelBorder, 1.0));
    painter.setBrush(kPanelFill);
    painter.drawRoundedRect(Crisp(ToRect(kThermometerPanel)), kPanelRadius, kPanelRadius);

    // The glass of each tube, between its two tube lines.
    for (int tube : {DashboardGeometry::kIndoorTube, DashboardGeometry::kOutdoorTube})
        painter.fillRect(QRect(tube, DashboardGeometry::kScaleTop, DashboardGeometry::kTubeWidth,
                               DashboardGeometry::kScaleBottom - DashboardGeometry::kScaleTop),
                         Qt::white);
}

} // namespace

void DashboardBackground::Paint(QPainter& painter, const std::vector<QRect>& valueBoxes)
{
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), DashboardGeometry::kSize), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Panel& panel : kPanels)
        PaintPanel(painter, panel);
    for (const QRect& box : valueBoxes)
        PaintValueBox(painter, box);
    PaintCompass(painter);
    PaintThermometerPanel(painter);
    painter.restore();
}
