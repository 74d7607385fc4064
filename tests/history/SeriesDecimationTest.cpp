#include "store/SeriesDecimation.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 200;

// A noisy line with a few sharp peaks, one point a minute.
std::vector<GraphPoint> NoisyLine(int count)
{
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 1.5);
    std::vector<GraphPoint> points;
    for (int i = 0; i < count; ++i) {
        double y = 10.0 * std::sin(i / 3000.0) + noise(random);
        if (i % 25013 == 17)
            y += 30.0;
        points.push_back({45000.0 + i / 1440.0, y});
    }
    return points;
}

QImage Drawn(const std::vector<GraphPoint>& points, double xFirst, double xLast)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::red, 1));
    QPolygonF line;
    for (const GraphPoint& point : points)
        line.append(QPointF((point.x - xFirst) / (xLast - xFirst) * kWidth, kHeight / 2.0 - point.y * 2.0));
    painter.drawPolyline(line);
    return image;
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return differing;
}

TEST(SeriesDecimation, DrawsLikeTheFullLineWithFourPointsAPixelAtMost)
{
    const auto full = NoisyLine(200000);
    const double xFirst = full.front().x;
    const double xLast = full.back().x;
    const auto reduced = DecimateForColumns(full, xFirst, xLast, kWidth);

    EXPECT_LE(reduced.size(), std::size_t{4 * kWidth});
    const int differing = DifferingPixels(Drawn(full, xFirst, xLast), Drawn(reduced, xFirst, xLast));
    EXPECT_LE(differing, kWidth * kHeight / 1000) << differing << " pixels differ";
}

TEST(SeriesDecimation, KeepsEveryPeakAndTheEnds)
{
    const auto full = NoisyLine(100000);
    const auto reduced = DecimateForColumns(full, full.front().x, full.back().x, 300);
    const auto highest = [](const std::vector<GraphPoint>& points) {
        return std::max_element(points.begin(), points.end(), [](auto a, auto b) { return a.y < b.y; })->y;
    };
    const auto lowest = [](const std::vector<GraphPoint>& points) {
        return std::min_element(points.begin(), points.end(), [](auto a, auto b) { return a.y < b.y; })->y;
    };
    EXPECT_EQ(highest(reduced), highest(full));
    EXPECT_EQ(lowest(reduced), lowest(full));
    EXPECT_EQ(reduced.front().x, full.front().x);
    EXPECT_EQ(reduced.back().x, full.back().x);
    EXPECT_TRUE(std::is_sorted(reduced.begin(), reduced.end(), [](auto a, auto b) { return a.x < b.x; }));
}

TEST(SeriesDecimation, FewPointsStayWhole)
{
    const auto few = NoisyLine(1200);
    EXPECT_EQ(DecimateForColumns(few, few.front().x, few.back().x, 300).size(), few.size());
    const std::vector<GraphPoint> one{{45000.0, 1.0}};
    EXPECT_EQ(DecimateForColumns(one, 45000.0, 45000.0, 300).size(), 1U);
}

} // namespace
