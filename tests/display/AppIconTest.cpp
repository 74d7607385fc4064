#include "resources/AppIcon.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(AppIcon, ShowsASunBehindAGreyCloudAtEverySize)
{
    const QIcon icon = AppIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 32, 256}) {
        SCOPED_TRACE(size);
        const QImage image = icon.pixmap(size, size).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(image.pixelColor(0, size - 1).alpha(), 0); // transparent corner
        bool sun = false;
        bool cloud = false;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QColor colour = image.pixelColor(x, y);
                if (colour.alpha() < 255)
                    continue;
                sun = sun || (colour.red() > 230 && colour.green() > 150 && colour.blue() < 80);
                cloud = cloud
                    || (qAbs(colour.red() - colour.blue()) < 20 && colour.green() > 150 && colour.green() < 235);
            }
        EXPECT_TRUE(sun);
        EXPECT_TRUE(cloud);
    }
}

} // namespace
