#include <QApplication>

#include <gtest/gtest.h>

// Widget and painting tests need the application object (fonts, styles).
// They never need a display: without a platform named, they draw offscreen
// (test discovery runs them without CTest's environment).
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
