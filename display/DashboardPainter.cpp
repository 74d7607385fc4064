#include "display/DashboardPainter.h"

#include "display/DashboardBackground.h"
#include "display/DashboardGeometry.h"
#include "display/DashboardLayout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace {

const QColor kFill(181, 205, 255);
const QColor kGrey(70, 70, 70);

// Font heights are cell heights (ascent and descent) in pixels; Qt sizes
// fonts by their em, which for Arial is 2048 / 2288 of the cell.
QFont FontFor(DashboardFont font)
{
    struct Style {
        int cellHeight;
        bool bold;
    };
    static constexpr Style kStyles[] = {{16, false}, {15, true}, {14, false}, {18, false}, {14, false}};
    const Style style = kStyles[static_cast<int>(font)];
    QFont result(QStringLiteral("Arial"));
    result.setStyleHint(QFont::SansSerif);
    result.setPixelSize(qRound(style.cellHeight * 2048.0 / 2288.0));
    result.setBold(style.bold);
    return result;
}

// A filled rectangle given by its edges, as drawn without an outline: the
// right column and the bottom row are left out.
void FillBar(QPainter& painter, int left, int top, int right, int bottom)
{
    if (right - 1 > left && bottom - 1 > top)
        painter.fillRect(QRect(left, top, right - 1 - left, bottom - 1 - top), kFill);
}

// A one-pixel grey line, horizontal or vertical, from its start up to but not
// including its end.
void Line(QPainter& painter, QPoint from, QPoint to)
{
    const QRect span = QRect(from, to).normalized();
    if (from.y() == to.y()) {
        const int left = from.x() < to.x() ? from.x() : to.x() + 1;
        painter.fillRect(QRect(left, from.y(), span.width() - 1, 1), kGrey);
    } else {
        const int top = from.y() < to.y() ? from.y() : to.y() + 1;
        painter.fillRect(QRect(from.x(), top, 1, span.height() - 1), kGrey);
    }
}

void PaintThermometers(QPainter& painter, const DashboardLayout& layout)
{
    using namespace DashboardGeometry;
    const int tubes[] = {kIndoorTube, kOutdoorTube};
    const int tops[] = {layout.indoorBarTop, layout.outdoorBarTop};
    for (int side = 0; side < 2; ++side) {
        const int tube = tubes[side];
        FillBar(painter, tube, tops[side], tube + kTubeWidth + 2, kScaleBottom);
        Line(painter, {tube, kScaleTop}, {tube, kScaleBottom});
        Line(painter, {tube + kTubeWidth, kScaleTop}, {tube + kTubeWidth, kScaleBottom});
        for (int i = 0; i < kScaleTicks; ++i) {
            const int length = i % 2 == 0 ? 10 : 5;
            const int y = kScaleTop + kScaleStep * i;
            Line(painter, {tube - length, y}, {tube, y});
        }
    }
    Line(painter, {kIndoorTube - 10, kScaleBottom}, {kIndoorTube + 20, kScaleBottom});
    Line(painter, {kOutdoorTube + 20, kScaleBottom}, {kOutdoorTube - 10, kScaleBottom});
}

void PaintRainGauges(QPainter& painter, const DashboardLayout& layout)
{
    using namespace DashboardGeometry;
    for (const DashboardRainGauge& gauge : layout.rainGauges) {
        const int base = gauge.base;
        const int top = base - kRainGaugeHeight;
        FillBar(painter, kRainGaugeLeft, gauge.barTop, kRainGaugeRight + 1, base + 1);
        const QPoint frame[] = {{kRainScaleLeft, top},
                                {kRainGaugeLeft, top},
                                {kRainGaugeLeft, base},
                                {kRainGaugeRight, base},
                                {kRainGaugeRight, top}};
        for (std::size_t i = 1; i < std::size(frame); ++i)
            Line(painter, frame[i - 1], frame[i]);
        Line(painter, {kRainGaugeLeft - 5, base - kRainGaugeHeight / 2}, {kRainGaugeLeft, base - kRainGaugeHeight / 2});
        Line(painter, {kRainScaleLeft, base}, {kRainGaugeLeft, base});
    }
}

void PaintWindArrow(QPainter& painter, const DashboardLayout& layout)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Whole coordinates name pixels: draw through their centres.
    painter.translate(0.5, 0.5);
    painter.setPen(QPen(kGrey, 1.0));
    painter.setBrush(kFill);
    if (layout.windArrow)
        painter.drawPolygon(layout.windArrow->data(), static_cast<int>(layout.windArrow->size()));
    painter.drawEllipse(QRectF(790, 100, 9, 9));
    painter.restore();
}

// A text too wide for its rectangle is drawn smaller, down to three quarters
// of its size, before it is cut at the rectangle's sides: translated labels
// vary in length, and a whole word reads better than a cut one.
QFont FittingFont(DashboardFont role, const QString& text, int width)
{
    QFont font = FontFor(role);
    const int smallest = (font.pixelSize() * 3 + 3) / 4;
    while (font.pixelSize() > smallest && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

// Places a text like the platform's text drawing: the line's top at the
// rectangle's top. The baseline follows the primary font's ascent, so that a
// fallback font with taller metrics (Chinese glyphs) does not push the line down.
void DrawText(QPainter& painter, const DashboardText& text)
{
    // Gauge numbers are wider than their cells and are never cut; other texts
    // are cut at their room's sides (descenders may reach below it).
    const bool fitted = text.font != DashboardFont::Scale;
    const QFont font = fitted ? FittingFont(text.font, text.text, text.room.width()) : FontFor(text.font);
    const int baseline = text.rect.top() + QFontMetrics(FontFor(text.font)).ascent();
    const int width = QFontMetrics(font).horizontalAdvance(text.text);
    int x = text.rect.left();
    if (text.alignment & Qt::AlignRight)
        x = text.rect.left() + text.rect.width() - width;
    else if (text.alignment & Qt::AlignHCenter)
        x = text.rect.left() + (text.rect.width() - width) / 2;

    painter.save();
    if (fitted)
        painter.setClipRect(QRect(text.room.left(), 0, text.room.width(), DashboardGeometry::kSize.height()));
    painter.setFont(font);
    painter.setPen(text.colour);
    painter.drawText(QPoint(x, baseline), text.text);
    painter.restore();
}

} // namespace

void DashboardPainter::Paint(QPainter& painter, const StationData& data, const DashboardTexts& texts,
                             const QString& staleNote)
{
    DashboardLayout layout(data, texts);
    painter.save();
    DashboardBackground::Paint(painter, layout.valueBoxes);
    PaintThermometers(painter, layout);
    PaintRainGauges(painter, layout);
    PaintWindArrow(painter, layout);
    const bool stale = !staleNote.isEmpty();
    for (DashboardText& text : layout.texts) {
        if (stale && text.font == DashboardFont::Value)
            text.colour = kStaleGrey; // last known, not current
        DrawText(painter, text);
    }
    if (stale)
        DrawText(painter,
                 DashboardText{kStaleNoteRect, kStaleNoteRect, DashboardFont::Column, Qt::AlignRight | Qt::AlignTop,
                               Qt::darkRed, staleNote});
    painter.restore();
}

QImage DashboardPainter::Render(const StationData& data, const DashboardTexts& texts, qreal devicePixelRatio,
                                const QString& staleNote)
{
    QImage image(DashboardGeometry::kSize * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    Paint(painter, data, texts, staleNote);
    return image;
}
