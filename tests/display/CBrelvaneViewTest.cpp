#include "display/CBrelvaneView.h"
#include "display/DashboardPainter.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class CBrelvaneViewTest : public testing::Test {
protected:
    CBrelvaneViewTest()
        : view(
            [this] {
                ++snapshots;
                return data;
            },
            [this](int id) {
                ++lookups;
                return id == 3001 ? QStringLiteral("Pressure") : QString();
            })
    {
        data.Current.InTemp = 20.0F;
        QObject::connect(&view, &CBrelvaneView::firstShown, [this] { ++firstShownCount; });
    }

    StationData data;
    int firstShownCount = 0;
    int snapshots = 0;
    int lookups = 0;
    CBrelvaneView view;
};

TEST_F(CBrelvaneViewTest, FirstShowLoadsTheTextsSetsTheTitleAndSignalsOnce)
{
    EXPECT_EQ(lookups, 0);
    EXPECT_TRUE(view.texts()[DashboardTexts::Pressure].isEmpty());

    view.show();
    EXPECT_EQ(firstShownCount, 1);
    EXPECT_EQ(view.windowTitle(), "Skyrill for WiFi");
    EXPECT_EQ(view.texts()[DashboardTexts::Pressure], "Pressure");
    const int lookupsAtFirstShow = lookups;

    view.hide();
    view.show();
    EXPECT_EQ(firstShownCount, 1);
    EXPECT_EQ(lookups, lookupsAtFirstShow);
    EXPECT_EQ(view.size(), QSize(900, 600));
}

TEST_F(CBrelvaneViewTest, EveryPaintTakesAFreshSnapshot)
{
    view.show();
    QApplication::processEvents(); // the first exposure paints
    const int before = snapshots;
    ASSERT_GT(before, 0);
    view.repaint();
    EXPECT_EQ(snapshots, before + 1);
    view.refresh();
    QApplication::processEvents();
    EXPECT_EQ(snapshots, before + 2);
}

TEST_F(CBrelvaneViewTest, ScreenAndScreenshotAreTheSamePicture)
{
    view.show();
    const QImage screen = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage screenshot = view.renderImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(screen, screenshot);

    data.Current.InTemp = 30.0F;
    EXPECT_NE(view.renderImage().convertToFormat(QImage::Format_RGB32), screenshot);
}

} // namespace
