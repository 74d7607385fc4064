#include "display/DashboardLayout.h"
#include "display/DashboardPainter.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

const QColor kGaugeFill(181, 205, 255);
const QColor kCompassDisc(227, 227, 227);

QImage Render(const StationData& data)
{
    return DashboardPainter::Render(data, DashboardTexts());
}

bool IsGaugeFill(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y) == kGaugeFill;
}

TEST(DashboardPainterImage, IsTheDashboardSize)
{
    const QImage image = Render(StationData());
    EXPECT_EQ(image.size(), QSize(900, 600));
    const QImage sharp = DashboardPainter::Render(StationData(), DashboardTexts(), 2.0);
    EXPECT_EQ(sharp.size(), QSize(1800, 1200));
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(900, 600));
}

TEST(DashboardPainterThermometer, BarTopIsTheFirstFilledRow)
{
    for (int unit : {0, 1}) {
        SCOPED_TRACE(unit == 0 ? "20.0 °C" : "68.0 °F");
        StationData data;
        data.Params.InTempUnit = unit;
        data.Current.InTemp = 20.0F;
        const QImage image = Render(data);
        EXPECT_FALSE(IsGaugeFill(image, 754, 389));
        EXPECT_TRUE(IsGaugeFill(image, 754, 390));
        EXPECT_TRUE(IsGaugeFill(image, 754, 568));
        // The outdoor reading is missing: its tube stays empty.
        EXPECT_FALSE(IsGaugeFill(image, 854, 568));
    }
}

TEST(DashboardPainterRainGauge, FortyMillimetresFillHalfTheDayGauge)
{
    StationData data;
    data.Current.RainDay = 40.0F;
    const QImage image = Render(data);
    int filledRows = 0;
    for (int y = 150; y <= 200; ++y)
        filledRows += IsGaugeFill(image, 640, y) ? 1 : 0;
    EXPECT_EQ(filledRows, 20);
    EXPECT_TRUE(IsGaugeFill(image, 640, 175));
    EXPECT_TRUE(IsGaugeFill(image, 640, 194));
    EXPECT_FALSE(IsGaugeFill(image, 640, 174));
}

TEST(DashboardPainterRainGauge, NoRainLeavesTheGaugeEmpty)
{
    StationData data;
    data.Current.RainDay = 0.0F;
    const QImage image = Render(data);
    for (int y = 150; y <= 200; ++y)
        EXPECT_FALSE(IsGaugeFill(image, 640, y)) << "row " << y;
}

TEST(DashboardPainterWindArrow, PointsRightForAnEastWind)
{
    const QImage hubOnly = Render(StationData());
    StationData data;
    data.Current.WindDirection = 90;
    const QImage east = Render(data);
    // Along the shaft towards the tip at (865, 105) the arrow covers the disc...
    for (int x = 805; x <= 862; x += 3)
        EXPECT_NE(east.pixelColor(x, 105), hubOnly.pixelColor(x, 105)) << "x " << x;
    // ...and it ends at the tip, and points nowhere else.
    EXPECT_EQ(east.pixelColor(867, 105), hubOnly.pixelColor(867, 105));
    EXPECT_EQ(east.pixelColor(795, 50), hubOnly.pixelColor(795, 50));
    EXPECT_EQ(east.pixelColor(740, 105), hubOnly.pixelColor(740, 105));
}

TEST(DashboardPainterWindArrow, WithoutADirectionOnlyTheHubIsDrawn)
{
    const QImage image = Render(StationData());
    EXPECT_NE(image.pixelColor(795, 105), kCompassDisc);
    for (const QPoint& point : {QPoint(830, 105), QPoint(795, 60), QPoint(760, 105), QPoint(795, 150)})
        EXPECT_EQ(image.pixelColor(point), kCompassDisc) << point.x() << "," << point.y();
}

TEST(DashboardPainterStale, ReadingsTurnGreyAndTheNoteGivesTheLastReading)
{
    StationData data;
    data.Current.OutTemp = 12.3F;
    data.Current.InTemp = 21.5F;
    const DashboardLayout layout(data, DashboardTexts());
    const auto value = std::find_if(layout.texts.begin(), layout.texts.end(), [](const DashboardText& text) {
        return text.font == DashboardFont::Value && !text.text.isEmpty();
    });
    ASSERT_NE(value, layout.texts.end());
    // The darkest pixel of the value's text, and of the note's place.
    const auto darkest = [](const QImage& image, const QRect& rect) {
        int lightness = 255;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                lightness = std::min(lightness, image.pixelColor(x, y).lightness());
        return lightness;
    };
    const QImage current = Render(data);
    const QImage stale = DashboardPainter::Render(data, DashboardTexts(), 1.0, QStringLiteral("Last reading 07:15"));
    EXPECT_LT(darkest(current, value->rect), 60);
    EXPECT_GE(darkest(stale, value->rect), DashboardPainter::kStaleGrey.lightness() - 30);
    EXPECT_LT(darkest(stale, DashboardPainter::kStaleNoteRect), darkest(current, DashboardPainter::kStaleNoteRect));
}

} // namespace
